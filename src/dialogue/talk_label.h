// The line inside the speech bubble, as the dialogue sees it: text, colour and alignment.
// Kept behind this small interface so the dialogue runs headless and any text widget can
// carry it.
#pragma once

#include <string>

#include "engine/graphic.h"
#include "engine/math.h"

enum class TalkAlignH { Left, Center, Right };
enum class TalkAlignV { Top, Middle, Bottom };

class TalkLabel {
 public:
  virtual ~TalkLabel() = default;
  virtual void setText(const std::string& text) = 0;
  virtual const std::string& text() const = 0;
  virtual void setTextColor(engine::Color color) = 0;
  virtual void setTextAlignment(TalkAlignH horizontal, TalkAlignV vertical) = 0;
};

/// A label that only holds its state (headless scenes and tests).
class PlainTalkLabel : public engine::Graphic, public TalkLabel {
 public:
  void setText(const std::string& text) override { text_ = text; }
  const std::string& text() const override { return text_; }
  void setTextColor(engine::Color color) override { setColor(color); }
  void setTextAlignment(TalkAlignH h, TalkAlignV v) override {
    alignH_ = h;
    alignV_ = v;
  }
  TalkAlignH alignH() const { return alignH_; }
  TalkAlignV alignV() const { return alignV_; }

 private:
  std::string text_;
  TalkAlignH alignH_ = TalkAlignH::Left;
  TalkAlignV alignV_ = TalkAlignV::Top;
};
