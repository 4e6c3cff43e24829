// How much a catalog loader checks beyond each record's own fields.
#pragma once

enum class CatalogScope {
  /// The game's catalog: every id has a record, upgrades follow the families, offers suffice.
  Complete,
  /// A partial catalog (tests, tools): each record is checked on its own and against the others
  /// present (duplicates, upgrade targets), nothing is required to be there.
  Partial,
};
