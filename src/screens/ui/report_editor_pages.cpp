// The report form editor's pages "Общие настройки отчета", "Заголовок отчета" and "Поле
// подписей отчета", and showing the form in them.
#include <QFormLayout>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/ui/report_editor_window.h"

namespace {

// LinesOf returns no lines for an empty text, where split would give one empty line. Otherwise it
// splits on '\n': "a\n\nb" gives {"a", "", "b"}, and "a\n" gives {"a", ""}.
std::vector<std::string> LinesOf(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    if (memo->toPlainText().isEmpty())
        return lines;
    for (const QString& line : memo->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// ShowLines compares through LinesOf before writing. setPlainText resets the cursor and the undo
// history, so an unchanged text is left alone.
void ShowLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    if (LinesOf(memo) == lines)
        return;
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    // The blocker keeps textChanged from sending the text straight back to core_.
    const QSignalBlocker block(memo);
    memo->setPlainText(text.join('\n'));
}

// ShowText, like ShowLines, writes only a changed text, so the cursor of an edit being typed in is
// not moved.
void ShowText(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() == shown)
        return;
    const QSignalBlocker block(edit);
    edit->setText(shown);
}

// ShowChecked sets the state without comparing, with clicked and toggled blocked.
void ShowChecked(QAbstractButton* button, bool checked) {
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

}  // namespace

QWidget* TAredaktorOt::BuildGeneralPage() {
    auto* page = new QWidget(this);
    EditName = new QLineEdit(page);
    EditSummary = new QLineEdit(page);
    connect(EditName, &QLineEdit::textEdited, this,
            [this](const QString& t) { Act([this, t] { core_->SetName(t.toStdString()); }); });
    connect(EditSummary, &QLineEdit::textEdited, this,
            [this](const QString& t) { Act([this, t] { core_->SetSummary(t.toStdString()); }); });

    // The year buttons share the group box as parent, so they are auto-exclusive. The three time
    // buttons are exclusive with each other inside their own box, and the minutes check box is not
    // part of that.
    auto* year = new QGroupBox("Печать года в виде", page);
    RadioYear2 = new QRadioButton("Две цифры  года (ГГ)", year);
    RadioYear4 = new QRadioButton("Четыре цифры года (ГГГГ)", year);
    auto* yearLayout = new QVBoxLayout(year);
    yearLayout->addWidget(RadioYear2);
    yearLayout->addWidget(RadioYear4);

    auto* time = new QGroupBox("Формат печати времени", page);
    const char* timeTexts[] = {"Час начала периода (Чн)", "Час окончания периода (Чк)",
                               "Час начала-час окончания (Чн-Чк)"};
    auto* timeLayout = new QVBoxLayout(time);
    for (int i = 0; i < 3; ++i) {
        RadioTime[i] = new QRadioButton(timeTexts[i], time);
        timeLayout->addWidget(RadioTime[i]);
    }
    CheckMinutes = new QCheckBox("Добавлять печать минут", time);
    timeLayout->addWidget(CheckMinutes);
    // Any date control sends the whole choice read back from the widgets by DateChoiceShown, not
    // just the control that changed.
    const auto dateChanged = [this] {
        if (!refreshing_)
            Act([this] { core_->SetDateChoice(DateChoiceShown()); });
    };
    // clicked fires only on user clicks, so ShowChecked in ShowForm does not trigger dateChanged.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             RadioYear2, RadioYear4, RadioTime[0], RadioTime[1], RadioTime[2], CheckMinutes})
        connect(b, &QAbstractButton::clicked, this, dateChanged);

    auto* captions = new QGroupBox("Название колонки отчета для разных типов архивов", page);
    auto* captionLayout = new QGridLayout(captions);
    const char* kinds[] = {"Часовые:", "Суточные:", "Месячные:"};
    for (int i = 0; i < 3; ++i) {
        EditDateTitle[i] = new QLineEdit(captions);
        EditPreview[i] = new QLineEdit(captions);
        // The preview fields are read-only; ShowForm fills them from core_->Previews().
        EditPreview[i]->setReadOnly(true);
        // In the grid, row 0 holds the labels, row 1 the editable titles and row 2 the previews.
        // Column i is hour, day and month for i = 0, 1 and 2.
        captionLayout->addWidget(new QLabel(kinds[i], captions), 0, i);
        captionLayout->addWidget(EditDateTitle[i], 1, i);
        captionLayout->addWidget(EditPreview[i], 2, i);
        // The index i sent to core_ follows the same hour, day, month order that ShowForm uses for
        // its titles array.
        connect(EditDateTitle[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            Act([this, i, t] { core_->SetDateTitle(i, t.toStdString()); });
        });
    }

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow("Название отчета", EditName);
    form->addRow("Название строки для результатов вычисления", EditSummary);
    auto* choices = new QHBoxLayout;
    choices->addWidget(year);
    choices->addWidget(time);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(captions);
    layout->addStretch(1);
    return page;
}

QWidget* TAredaktorOt::BuildTitlePage() {
    auto* page = new QWidget(this);
    EditTitle = new QLineEdit(page);
    MemoHeader = new QPlainTextEdit(page);
    connect(EditTitle, &QLineEdit::textEdited, this,
            [this](const QString& t) { Act([this, t] { core_->SetTitle(t.toStdString()); }); });
    // textChanged also fires on setPlainText. ShowLines blocks it, and this check covers any other
    // change made during Refresh.
    connect(MemoHeader, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_)
            Act([this] { core_->SetHeader(LinesOf(MemoHeader)); });
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Заголовок отчета", page));
    layout->addWidget(EditTitle);
    layout->addWidget(new QLabel("Шапка отчета", page));
    layout->addWidget(MemoHeader, 1);
    return page;
}

QWidget* TAredaktorOt::BuildFooterPage() {
    auto* page = new QWidget(this);
    MemoFooter = new QPlainTextEdit(page);
    connect(MemoFooter, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_)
            Act([this] { core_->SetFooter(LinesOf(MemoFooter)); });
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MemoFooter, 1);
    return page;
}

// DateChoiceShown reads the choice back from the controls. If no time button is checked,
// TimeChoice keeps the value it has in a default DateChoice.
DateChoice TAredaktorOt::DateChoiceShown() const {
    DateChoice choice;
    choice.FourDigitYear = RadioYear4->isChecked();
    for (int i = 0; i < 3; ++i)
        if (RadioTime[i]->isChecked())
            choice.TimeChoice = i;
    choice.Minutes = CheckMinutes->isChecked();
    return choice;
}

// ShowForm writes the focused form's fields and core_'s previews into the general, title and
// footer pages. Every write goes through a helper that blocks signals.
void TAredaktorOt::ShowForm() {
    const ReportForm& form = core_->Form();
    ShowText(EditName, form.Name);
    ShowText(EditSummary, form.Summary);
    ShowChecked(RadioYear2, !form.Date.FourDigitYear);
    ShowChecked(RadioYear4, form.Date.FourDigitYear);
    for (int i = 0; i < 3; ++i)
        ShowChecked(RadioTime[i], form.Date.TimeChoice == i);
    ShowChecked(CheckMinutes, form.Date.Minutes);
    // The order hour, day, month matches the columns of EditDateTitle and EditPreview built in
    // BuildGeneralPage.
    const std::string* titles[] = {&form.DateTitleH, &form.DateTitleD, &form.DateTitleM};
    const std::string* previews[] = {&core_->Previews().Hour, &core_->Previews().Day,
                                     &core_->Previews().Month};
    for (int i = 0; i < 3; ++i) {
        ShowText(EditDateTitle[i], *titles[i]);
        ShowText(EditPreview[i], *previews[i]);
    }
    ShowText(EditTitle, form.Title);
    ShowLines(MemoHeader, form.Header);
    ShowLines(MemoFooter, form.Footer);
}
