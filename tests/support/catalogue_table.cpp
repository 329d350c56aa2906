/*
 * Reads the catalogue's tables and lists from disk on each call. Blank lines and lines starting
 * with # are dropped first; in a table the first line left is the header, which names the cells of
 * the rows after it. A file that can't be opened throws, and so does a table with no lines left.
 */
#include "support/catalogue_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantor::test {
namespace {

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline gives no empty cell after a final tab: "a\tb\t" yields a and b, and this adds the
    // empty third.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

std::vector<std::string> dataLines(const std::string& file) {
    std::ifstream in(std::string(VANTOR_TEST_DIR) + "/../assets/catalogue/" + file);
    if (!in) throw std::runtime_error("cannot read assets/catalogue/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<CatalogueRow> catalogueRows(const std::string& table) {
    std::vector<std::string> lines = dataLines(table + ".tsv");
    if (lines.empty()) throw std::runtime_error(table + ".tsv has no header");
    std::vector<std::string> columns = cellsOf(lines.front());
    std::vector<CatalogueRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = cellsOf(lines[i]);
        CatalogueRow row;
        // A short row gets empty cells for its missing columns, and cells past the header's last
        // column are left out.
        for (std::size_t c = 0; c < columns.size(); ++c) row[columns[c]] = c < cells.size() ? cells[c] : "";
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> catalogueList(const std::string& list) { return dataLines(list + ".txt"); }

std::string tableName(std::string_view lines) {
    std::string out;
    for (char c : lines) out += c == '\n' ? std::string(" / ") : std::string(1, c);
    return out;
}

}  // namespace vantor::test
