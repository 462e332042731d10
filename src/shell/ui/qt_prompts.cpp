// The program's questions and choices as Qt message boxes, input boxes and file dialogs.
#include "shell/ui/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/save_name.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A Qt file dialog gives an empty string when the user cancels, which becomes nullopt here; any
// other path is passed on unchanged.
std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

// One message-box button: the answer it stands for, its Russian label and the Qt role that decides
// where the box places it.
struct ButtonDef {
    PromptAnswer answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

// Buttons come back in display order, and Ask makes the first one the default; for example
// YesNoCancel gives Да, Нет, Отмена with Да as default.
std::vector<ButtonDef> ButtonsOf(PromptButtons buttons) {
    const ButtonDef ok{PromptAnswer::Ok, "OK", QMessageBox::AcceptRole};
    const ButtonDef yes{PromptAnswer::Yes, "Да", QMessageBox::YesRole};
    const ButtonDef no{PromptAnswer::No, "Нет", QMessageBox::NoRole};
    const ButtonDef cancel{PromptAnswer::Cancel, "Отмена", QMessageBox::RejectRole};
    const ButtonDef retry{PromptAnswer::Retry, "Повтор", QMessageBox::AcceptRole};
    const ButtonDef ignore{PromptAnswer::Ignore, "Пропустить", QMessageBox::ActionRole};
    const ButtonDef yesToAll{PromptAnswer::YesToAll, "Да для всех", QMessageBox::YesRole};
    switch (buttons) {
        case PromptButtons::Ok:
            return {ok};
        case PromptButtons::YesNo:
            return {yes, no};
        case PromptButtons::YesNoCancel:
            return {yes, no, cancel};
        case PromptButtons::OkCancel:
            return {ok, cancel};
        case PromptButtons::RetryCancelIgnore:
            return {retry, cancel, ignore};
        case PromptButtons::YesYesToAllRetryCancel:
            return {yes, yesToAll, retry, cancel};
        case PromptButtons::YesCancel:
            return {yes, cancel};
    }
    // Reached only for a PromptButtons value outside the listed cases; a lone OK keeps the box
    // answerable.
    return {ok};
}

// What closing the box without a button means.
PromptAnswer ClosedAnswer(const std::vector<ButtonDef>& defs) {
    // Cancel wins whenever the box has it, otherwise No, otherwise the first button: YesNoCancel
    // and RetryCancelIgnore give Cancel, YesNo gives No, Ok gives Ok.
    PromptAnswer answer = defs.front().answer;
    for (const ButtonDef& s : defs) {
        if (s.answer == PromptAnswer::Cancel)
            return PromptAnswer::Cancel;
        if (s.answer == PromptAnswer::No)
            answer = PromptAnswer::No;
    }
    return answer;
}

// A PromptIcon value outside the listed cases shows no icon.
QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Turns "Description|pattern;pattern|..." pairs into Qt's form; for example
// "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)".
QString ToQtNameFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    // Stepping by two with i + 1 < size reads only whole pairs, so an odd trailing description
    // without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters.join(";;");
}

PromptAnswer QtPrompts::Ask(const std::string& caption, const std::string& text,
                            PromptButtons buttons, PromptIcon icon) {
    // No standard buttons are given here because each one is added below with its own label and
    // role; the active window becomes the parent.
    QMessageBox box(IconOf(icon), Q(caption), Q(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<ButtonDef> defs = ButtonsOf(buttons);
    std::vector<std::pair<QAbstractButton*, PromptAnswer>> made;
    for (const ButtonDef& s : defs)
        made.emplace_back(box.addButton(s.text, s.role), s.answer);
    // addButton with a text and a role makes a QPushButton, so this cast holds, and the first
    // listed button becomes the default.
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    box.exec();
    // A button matches only when it was the one clicked; otherwise ClosedAnswer decides from the
    // button set.
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return ClosedAnswer(defs);
}

std::optional<std::string> QtPrompts::InputBox(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& value) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Q(caption));
    dialog.setLabelText(Q(prompt));
    dialog.setTextValue(Q(value));
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Отмена");
    // Cancel or closing the box gives nullopt; OK gives the text as edited, which may be empty.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtPrompts::ChooseDirectory(const std::string& caption,
                                                      const std::string& startDir) {
    return Chosen(
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(caption), Q(startDir)));
}

std::optional<std::string> QtPrompts::ChooseOpenFile(const std::string& caption,
                                                     const std::string& filter,
                                                     const std::string& startDir) {
    return Chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), Q(caption),
                                               Q(startDir), ToQtNameFilter(filter)));
}

std::optional<std::string> QtPrompts::ChooseSaveFile(const std::string& caption,
                                                     const std::string& filter,
                                                     const std::string& startPath) {
    QString chosenType;
    const std::optional<std::string> typed =
        Chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(caption), Q(startPath),
                                            ToQtNameFilter(filter), &chosenType));
    if (!typed)
        return std::nullopt;
    // The chosen type decides: its extension is added when none was typed, and a typed
    // extension of another type is asked about.
    const QString patterns = chosenType.section('(', -1).section(')', 0, 0);
    const std::string pattern = patterns.section(' ', 0, 0).toStdString();
    const SaveName name = SaveNameOfType(*typed, pattern);
    // An empty typedExt means no extension of another type was typed, so the name SaveNameOfType
    // built is used without asking.
    if (name.typedExt.empty())
        return name.path;
    // substr(1) drops the "*" of a pattern such as "*.txt", leaving ".txt" as the extension put in
    // place of the typed one.
    const std::string asChosen = ChangeFileExt(name.path, pattern.substr(1));
    switch (Ask(caption,
                "Расширение " + name.typedExt + " не соответствует выбранному типу файла «" +
                    chosenType.toStdString() + "».\nСохранить как " + ExtractFileName(asChosen) +
                    "?\n(«Нет» — сохранить как " + ExtractFileName(name.path) + ")",
                PromptButtons::YesNoCancel, PromptIcon::Question)) {
        case PromptAnswer::Yes:
            return asChosen;
        case PromptAnswer::No:
            return name.path;
        // Cancel, or closing the question box, abandons the save altogether.
        default:
            return std::nullopt;
    }
}
