#pragma once
// The review prompt's rule: it opens once, at the fourth first-race bonus collected.
// "REW.json" counts the evaluations and marks the prompt shown.
namespace engine {
class Runtime;
}

namespace Review_Prompt {

constexpr const char* FILE_NAME = "REW.json";
constexpr int CHECKS_BEFORE_PROMPT = 3;

// Counts one evaluation, writes "REW.json" and says whether the prompt opens now.
bool CHK_Visible(engine::Runtime& runtime);

}  // namespace Review_Prompt
