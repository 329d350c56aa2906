#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scene_node.h"

namespace scenegen::templating {

// Works out one block's body and table from the values its rows stand for: what all rows share
// stays as it is, what differs becomes a placeholder (a marker in the text), reusing a column
// wherever its values already explain the difference. `reserved` names columns of blocks inside
// the values, which this block's columns must not shadow.
class Generalizer {
public:
    Generalizer(std::size_t rows, std::set<std::string> reserved);
    ~Generalizer();
    Generalizer(const Generalizer&) = delete;
    Generalizer& operator=(const Generalizer&) = delete;

    // The body standing for one value per row (null where a row has none), or none.
    std::optional<json> general(const std::vector<const json*>& values, const std::string& hint);
    // {"columns": [...], "rows": [...]}: what the placeholders take, row by row.
    json table() const;
    // Rows that a block without them would write much shorter.
    const std::set<std::size_t>& breakers() const;

private:
    class Rows;
    std::unique_ptr<Rows> rows_;
};

}  // namespace scenegen::templating
