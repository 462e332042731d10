// The report view window's page "Данные": title, header, the report table and the signature
// field, and choosing and sizing table columns.
#include <QHeaderView>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "output/chart/gap_summary.h"
#include "output/ui/cell_alignment.h"
#include "output/ui/report_view_window.h"
#include "output/view/chart_choice.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "reports/report_records.h"

namespace {

// Returns a copy of the font with bold and italic set from the style bits; the alignment is left
// to the caller.
QFont StyledFont(QFont font, const OptionTriple& options) {
    font.setBold(options.Style & kStyleBold);
    font.setItalic(options.Style & kStyleItalic);
    return font;
}

// A read-only, plain-text memo for the header or signature text.
QTextEdit* TextMemo(QWidget* parent, const char* name) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setAcceptRichText(false);
    return memo;
}

// Font style and alignment of every paragraph of a memo.
void StyleMemo(QTextEdit* memo, const OptionTriple& options) {
    memo->setFont(StyledFont(memo->font(), options));
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // Only the horizontal part of the alignment is kept, since a paragraph has no vertical
    // alignment. mergeBlockFormat leaves every other paragraph property as it was.
    format.setAlignment(CellAlignment(options.Align) & Qt::AlignHorizontal_Mask);
    cursor.mergeBlockFormat(format);
}

// The lines of a memo as one text.
QString MemoText(const std::vector<std::string>& lines) {
    // JoinLines' CRLF breaks become single newlines, so each source line shows as one paragraph.
    return QString::fromStdString(JoinLines(lines)).replace("\r\n", "\n");
}

}  // namespace

// Builds the data page: a title label, then a vertical splitter holding the header memo, the table
// with its completeness line, and the signature memo.
QWidget* TAprosmOt::BuildDataPage() {
    auto* page = new QWidget(this);
    page->setObjectName("TabData");
    LabelrTitle = new QLabel(page);
    LabelrTitle->setObjectName("LabelrTitle");
    LabelrTitle->setWordWrap(true);
    MemorHeader = TextMemo(page, "MemorHeader");
    MemorFooter = TextMemo(page, "MemorFooter");
    StringGrid1 = new QTableWidget(page);
    StringGrid1->setObjectName("StringGrid1");
    // The grid is display-only, has no row numbers, and sizes its rows from the font height plus 6
    // pixels.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setWordWrap(false);
    StringGrid1->horizontalHeader()->setSectionsClickable(true);
    // Clicking a cell and clicking a column header both select that column for the column options.
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int, int column) { StringGrid1Click(column); });
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { StringGrid1Click(column); });
    // sectionResized also fires when the code itself sets widths. fillingGrid_ filters those out,
    // so only a user's drag stores a new width.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (!fillingGrid_)
                    StringGrid1HeaderSized(column, width);
            });

    // The completeness line sits right under the table.
    auto* tableBox = new QWidget(page);
    LabelCompleteness = new QLabel(tableBox);
    LabelCompleteness->setObjectName("LabelCompleteness");
    LabelCompleteness->setWordWrap(true);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(StringGrid1, 1);
    tableLayout->addWidget(LabelCompleteness);

    auto* split = new QSplitter(Qt::Vertical, page);
    split->addWidget(MemorHeader);
    split->addWidget(tableBox);
    split->addWidget(MemorFooter);
    // The table section takes all extra height; the two memos keep their initial 90 pixels.
    split->setStretchFactor(1, 1);
    split->setSizes({90, 400, 90});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LabelrTitle);
    layout->addWidget(split, 1);
    return page;
}

// Refills the grid from table_. Row 0 of each column's cells is not shown, so grid row r shows
// Cells[r + 1]. For example, a RowCount of 25 gives 24 grid rows, and an empty table gives 0
// rather than −1. The chart page gets a pointer to the member table_ along with the column IDs
// hidden for this report.
void TAprosmOt::ShowTable() {
    fillingGrid_ = true;
    const int columns = static_cast<int>(table_.Columns.size());
    const int rows = table_.RowCount() > 0 ? table_.RowCount() - 1 : 0;
    StringGrid1->clear();
    StringGrid1->setColumnCount(columns);
    StringGrid1->setRowCount(rows);
    for (int c = 0; c < columns; ++c) {
        const TableColumn& column = table_.Columns[c];
        StringGrid1->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromStdString(column.Title)));
        for (int r = 0; r < rows; ++r)
            StringGrid1->setItem(r, c,
                                 new QTableWidgetItem(QString::fromStdString(column.Cells[r + 1])));
        StringGrid1->setColumnWidth(c, column.Width);
        // Runs after the column's items exist, because ShowColumnStyle styles every item in the
        // column.
        ShowColumnStyle(c);
    }
    ApplyGroupToPreview(ogTabHead);
    fillingGrid_ = false;
    // The completeness line appears only when the table holds periods; otherwise it is emptied.
    LabelCompleteness->setText(table_.Periods > 0
                                   ? QString::fromStdString(CompletenessText(SummariseGaps(table_)))
                                   : QString());
    TabChart->ShowTable(&table_, ReadHiddenChartIds(CurrentReport().RepI.ModuleReportPath));
}

// Expects an item in every row of the column, as ShowTable creates.
void TAprosmOt::ShowColumnStyle(int gridColumn) {
    const OptionTriple& options = table_.Columns[gridColumn].Options;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        QTableWidgetItem* item = StringGrid1->item(r, gridColumn);
        item->setTextAlignment(CellAlignment(options.Align));
        item->setFont(StyledFont(StringGrid1->font(), options));
    }
}

void TAprosmOt::ShowTexts() {
    const S_repO& o = CurrentReport().RepO;
    LabelrTitle->setText(QString::fromStdString(o.Title));
    MemorHeader->setPlainText(MemoText(o.Header));
    MemorFooter->setPlainText(MemoText(o.Footer));
}

// Shows one option group's triple on the preview widgets. For ogColumn, only the column named in
// Edit3 is restyled, and only if that text parses to an index inside the grid. ogSummary has
// nothing to show here.
void TAprosmOt::ApplyGroupToPreview(OptionGroup group) {
    ReportRecords& records = CurrentReport();
    const OptionTriple& options = GroupTriple(records, group);
    switch (group) {
        case ogTitle:
            LabelrTitle->setFont(StyledFont(font(), options));
            LabelrTitle->setAlignment(CellAlignment(options.Align));
            break;
        case ogHeader:
            StyleMemo(MemorHeader, options);
            break;
        case ogFooter:
            StyleMemo(MemorFooter, options);
            break;
        case ogTabHead:
            for (int c = 0; c < StringGrid1->columnCount(); ++c) {
                QTableWidgetItem* item = StringGrid1->horizontalHeaderItem(c);
                item->setTextAlignment(CellAlignment(options.Align));
                item->setFont(StyledFont(StringGrid1->font(), options));
            }
            break;
        case ogColumn:
            if (const auto c = ParseWholeNumber(Edit3->text().toStdString());
                c && *c >= 0 && *c < StringGrid1->columnCount())
                ShowColumnStyle(*c);
            break;
        case ogSummary:
            break;
    }
}

// SelectTableColumn loads the column into the report's ColO, which ShowSelectedColumn reads next.
// If the column cannot be selected, nothing changes.
void TAprosmOt::StringGrid1Click(int column) {
    if (!SelectTableColumn(CurrentReport(), table_, column))
        return;
    ShowSelectedColumn(column);
}

// Puts the column number and its stored width into the column fields, then shows that column's
// option buttons.
void TAprosmOt::ShowSelectedColumn(int gridColumn) {
    Edit3->setText(QString::number(gridColumn));
    Edit2->setText(QString::number(CurrentReport().ColO.Width));
    ShowGroupOptions(ogColumn);
}

// A user's drag is stored as the column's width. A failed write is reported, but the column is
// still shown as selected.
void TAprosmOt::StringGrid1HeaderSized(int column, int width) {
    if (!SelectTableColumn(CurrentReport(), table_, column))
        return;
    if (!SetTableColumnWidth(CurrentReport(), table_, header_, column, width))
        TellWriteFailure();
    ShowSelectedColumn(column);
}

// Applies the typed width to the column named in Edit3. The one prompt "Выберите колонку" covers
// every rejection: an unparsed number, a width outside kMinColumnWidth…kMaxColumnWidth, or a
// column that cannot be selected.
void TAprosmOt::SpeedButton19Click() {
    const auto column = ParseWholeNumber(Edit3->text().toStdString());
    const auto width = ParseWholeNumber(Edit2->text().toStdString());
    if (!column || !width || *width < kMinColumnWidth || *width > kMaxColumnWidth ||
        !SelectTableColumn(CurrentReport(), table_, *column)) {
        CurrentPrompts().Message("Velorm: Сообщение", "Выберите колонку");
        return;
    }
    if (!SetTableColumnWidth(CurrentReport(), table_, header_, *column, *width))
        TellWriteFailure();
    // The guard stops the resize signal from storing the same width a second time.
    fillingGrid_ = true;
    StringGrid1->setColumnWidth(*column, *width);
    fillingGrid_ = false;
}
