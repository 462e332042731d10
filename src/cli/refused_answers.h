// How velorm-cli answers the question the parameter-set reading asks when the controller
// refuses a parameter ("Пропустить команду … / Повторить команду / Выйти из режима …").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/prompts.h"

// The --on-refused choices of module params.
enum class OnRefused { Skip, Retry, Stop };

// Scripted prompts that answer the refused-parameter question by the choice: Skip skips the
// parameter (it keeps FF FF FF FF and read flag 0), Retry asks it again up to kRetries times
// in a row before skipping it, Stop leaves the reading. Every other question is answered as
// ScriptedPrompts does, except the questions given a fixed answer by Answer: whether to
// replace an existing file and whether to take the report library's reports are each asked or
// not depending on the files there, so neither can hold a place in the scripted queue.
class RefusedAnswers : public ScriptedPrompts {
  public:
    static constexpr int kRetries = 2;

    explicit RefusedAnswers(OnRefused choice) : choice_(choice) {}

    PromptAnswer Ask(const std::string& caption, const std::string& text, PromptButtons buttons,
                     PromptIcon icon) override;

    enum class Question { Replace, Library };
    void Answer(Question question, PromptAnswer answer) {
        (question == Question::Replace ? replace_ : library_) = answer;
    }

    // The first lines (error and parameter) of every question answered by skipping.
    const std::vector<std::string>& Skipped() const { return skipped_; }

  private:
    OnRefused choice_;
    std::optional<PromptAnswer> replace_, library_;
    std::string last_;  // the last question, to count its retries
    int retries_ = 0;
    std::vector<std::string> skipped_;
};
