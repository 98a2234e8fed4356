// Fuzzes the key script reader of kestrano-script: whole and step-by-step reading agree, names and keys stay sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/headless/script.h"

namespace {

// Checks one parsed step: a picture name must pass validShotName, and a step holds a picture or
// keys, not both.
void checkStep(const ScriptStep& step) {
    if (!step.shotName.empty() && !validShotName(step.shotName)) fuzzFailure("a SHOT name let through");
    if (!step.shotName.empty() && !step.keys.empty()) fuzzFailure("a step with a picture and keys");
    for (const std::string& key : unpackKeys(step.keys)) {
        // A sound key code is one byte, or a zero byte and one more for keys without a character:
        // "A" passes, "AB" and an empty code fail.
        if (key.empty() || key.size() > 2 || (key.size() == 2 && key[0] != '\0')) fuzzFailure("a key code that is none");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ScriptParse whole = parseScript(text);
    ScriptReader reader = scriptReaderOf(text);
    // The same reader is walked again below, so the step counts agree only if this check leaves it
    // at its start.
    int shots = checkScript(reader);
    // A negative count means the script was refused, so 0 still stands for a good script without
    // pictures.
    if (whole.ok != (shots >= 0)) fuzzFailure("whole and step-by-step reading disagree");
    if (!whole.ok && (whole.error.empty() || whole.error.size() > 200)) fuzzFailure("an error message of that size");
    int shotSteps = 0;
    for (const ScriptStep& step : whole.steps) {
        checkStep(step);
        shotSteps += step.shotName.empty() ? 0 : 1;
    }
    if (whole.ok && shotSteps != shots) fuzzFailure("the SHOTs were counted wrong");
    if (whole.ok) {
        ScriptStep step;
        std::size_t steps = 0;
        while (readScriptStep(reader, step)) ++steps;
        if (steps != whole.steps.size()) fuzzFailure("a second reading gives other steps");
    }
    return 0;
}
