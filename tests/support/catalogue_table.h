#pragma once
#include <map>
#include <string>
#include <vector>

#include "catalogue/card_model.h"

namespace vantor::test {

// The catalogue's rows as the repository holds them (assets/catalogue/NAME.tsv), each a map from
// column name to cell, so tests compare what was compiled with the table itself and count from it
// instead of keeping figures of their own.
using CatalogueRow = std::map<std::string, std::string>;
std::vector<CatalogueRow> catalogueRows(const std::string& table);

// The lines of a list beside the tables (assets/catalogue/NAME.txt), comments left out.
std::vector<std::string> catalogueList(const std::string& list);

// A card's name as the table writes it: its lines joined by " / ".
std::string tableName(std::string_view lines);

}  // namespace vantor::test
