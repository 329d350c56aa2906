#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

namespace vantor {

// Templates in a scene file: a block that makes values once per row of a table, its texts filled
// from the row. Blocks expand before the scene is read, so everything the reader checks and
// says about the expanded scene (object paths, fields) holds for what the blocks made.
//
//   "tables": {"cards": {"columns": ["id", "x"], "rows": [["Modern1", 6], ["Modern2", 224]]}}
//   {"@each": "cards", "@make": [{"name": "Pick_{id}", "rect": ["{x}", 44, 212, 150]}]}
//   {"@each": "cards", "@where": {"page": "{page}"}, "@make": [...]}   only the rows whose cell
//                                                          is the value (filled from outer rows)
//   {"@if": "{effect}", "@make": [ ... ]}                  in any list: made when the text is set
//   "@merge": [{"@each": "cards", "@make": {"{id}_Card": {"ref": "Cards/{id}_Card"}}}]
//                                                          in any object: entries added to it
//
// A table is a name under "tables" or written in place; a text that is only a placeholder
// ("{x}") takes the cell's value whatever its kind; "{{" and "}}" write braces. Texts outside a
// block's "@make" are never filled, so a scene without blocks reads exactly as it is written.
struct TemplateExpansion {
    std::string text;  // the scene with every block expanded and "tables" gone, as compact JSON
    std::vector<std::string> errors;  // one line each: the file, the object path, the field, the problem
    std::size_t problems = 0;         // all of them, also those past the listed ones
    bool ok() const { return problems == 0; }
};

// What one file's blocks may make at most.
struct TemplateLimits {
    std::size_t bytes = 64u << 20;  // of expanded JSON
    std::size_t rows = 1u << 20;    // made, counting those of blocks in blocks
};

// Whether a parsed scene uses any block or table, so the rest read it as it stands.
bool usesTemplates(simdjson::dom::element scene, std::string_view text);

// Expands every block of a parsed scene. What a file can make is bounded, so blocks nested in
// blocks cannot exhaust memory or time.
TemplateExpansion expandTemplates(simdjson::dom::element scene, const std::string& fileLabel, TemplateLimits limits = {});

// The same for a scene's text, for tools that write scenes and read them back.
TemplateExpansion expandTemplates(std::string_view text, const std::string& fileLabel, TemplateLimits limits = {});

}  // namespace vantor
