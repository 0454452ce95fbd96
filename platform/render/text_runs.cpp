#include "render/text_runs.h"

#include <algorithm>

namespace render {

namespace {

bool separates_digits(char32_t c) { return c == U'.' || c == U',' || c == U':' || c == U'/' || c == U'+' || c == U'-'; }

bool real_script(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

}  // namespace

void RunSplitter::split(std::u32string_view line, std::vector<TextRun>& runs) {
    runs.clear();
    paragraph_level_ = 0;
    if (line.empty()) return;
    classify(line);
    resolve_numbers(line);
    resolve_neutrals();
    make_runs(runs);
    reorder_runs(runs);
}

void RunSplitter::classify(std::u32string_view line) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    kinds_.assign(line.size(), Kind::Neutral);
    scripts_.assign(line.size(), HB_SCRIPT_COMMON);
    bool paragraph_known = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, line[i]);
        const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, line[i]);
        Kind kind = Kind::Neutral;
        if (category == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) kind = Kind::Number;
        else if (script == HB_SCRIPT_INHERITED) kind = i > 0 ? kinds_[i - 1] : Kind::Neutral;  // marks, joiners
        else if (real_script(script))
            kind = hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? Kind::Right : Kind::Left;
        kinds_[i] = kind;
        scripts_[i] = script;
        if (!paragraph_known && (kind == Kind::Left || kind == Kind::Right)) {
            paragraph_level_ = kind == Kind::Right ? 1 : 0;
            paragraph_known = true;
        }
    }

    // Characters of no script of their own belong to the script before them (at the start,
    // to the first one after); a line of digits and signs alone is shaped as Latin.
    const auto first = std::find_if(scripts_.begin(), scripts_.end(), real_script);
    hb_script_t current = first == scripts_.end() ? HB_SCRIPT_LATIN : *first;
    for (hb_script_t& script : scripts_) {
        if (real_script(script)) current = script;
        else script = current;
    }
}

void RunSplitter::resolve_numbers(std::u32string_view line) {
    // A single separator between two digits is part of the number ("1,250", "12:30").
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        if (kinds_[i] == Kind::Neutral && separates_digits(line[i]) && kinds_[i - 1] == Kind::Number &&
            kinds_[i + 1] == Kind::Number)
            kinds_[i] = Kind::Number;

    // Numbers after right-to-left letters (or at the start of a right-to-left paragraph) stay
    // numbers, a level above; after left-to-right letters they simply are left to right.
    Kind strong = paragraph_level_ == 1 ? Kind::Right : Kind::Left;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (kinds_[i] == Kind::Left || kinds_[i] == Kind::Right) strong = kinds_[i];
        else if (kinds_[i] == Kind::Number && strong == Kind::Left) kinds_[i] = Kind::Left;
    }
}

void RunSplitter::resolve_neutrals() {
    const Kind embedding = paragraph_level_ == 1 ? Kind::Right : Kind::Left;
    // For neutrals, numbers count as right to left: they only stayed numbers in such context.
    auto direction = [](Kind kind) { return kind == Kind::Number ? Kind::Right : kind; };
    const std::size_t n = kinds_.size();
    for (std::size_t i = 0; i < n;) {
        if (kinds_[i] != Kind::Neutral) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && kinds_[end] == Kind::Neutral) ++end;
        const Kind before = i == 0 ? embedding : direction(kinds_[i - 1]);
        const Kind after = end == n ? embedding : direction(kinds_[end]);
        const Kind resolved = before == after ? before : embedding;
        for (std::size_t k = i; k < end; ++k) kinds_[k] = resolved;
        i = end;
    }
    levels_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Kind kind = kinds_[i];
        if (paragraph_level_ == 0) levels_[i] = kind == Kind::Left ? 0 : kind == Kind::Right ? 1 : 2;
        else levels_[i] = kind == Kind::Right ? 1 : 2;
    }
}

void RunSplitter::make_runs(std::vector<TextRun>& runs) const {
    const auto n = static_cast<std::uint32_t>(levels_.size());
    for (std::uint32_t i = 0; i < n;) {
        std::uint32_t end = i + 1;
        while (end < n && levels_[end] == levels_[i] && scripts_[end] == scripts_[i]) ++end;
        runs.push_back(TextRun{i, end, scripts_[i], levels_[i]});
        i = end;
    }
}

void reorder_runs(std::vector<TextRun>& runs) {
    if (runs.empty()) return;
    std::uint8_t highest = 0, lowest_odd = 255;
    for (const TextRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.right_to_left()) lowest_odd = std::min(lowest_odd, run.level);
    }
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, runs.end(), [level](const TextRun& run) { return run.level < level; });
            std::reverse(it, end);
            it = end;
        }
    }
}

}  // namespace render
