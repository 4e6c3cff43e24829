// The Gallery's section for the platform services: one button per service.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::gallery {

/// Adverts, sign-in, leaderboards, review, sharing and the two outside pages.
float servicesSection(engine::GameObject& content, float width);

}  // namespace scenes::gallery
