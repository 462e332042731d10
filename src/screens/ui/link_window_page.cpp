// The link window's page "Вид связи с контроллером и параметры обмена": its controls, the
// rules they forward to the page model, the key filters, and the page shown from the model.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/link/link_page.h"
#include "screens/ui/link_window.h"
#include "shell/ui/elided_label.h"
#include "shell/ui/scrolling_page.h"

namespace {

// Converts a standard string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Turns a range of C strings, read as UTF-8, into combo items. It is used for the model's text
// tables such as kLinkKindTexts.
QStringList Texts(const auto& items) {
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Returns the edit's text as a UTF-8 standard string.
std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Writes only when the text differs. An unchanged edit therefore keeps its cursor and undo history
// each time the page is shown again while the user types.
void SetText(QLineEdit* edit, const std::string& text) {
    if (edit->text() != Q(text))
        edit->setText(Q(text));
}

// Drops or changes typed keys as the page's key filter says; octet fields move the focus with
// the arrow keys; every key clears the status while the general page is on show.
class KeyFilterObject : public QObject {
  public:
    // The window becomes the filter's QObject parent and so owns it. filter_ is called on every
    // key press, so the filter can follow the current state of the page. octet is the field's
    // position 0–3 in the IP address, or -1 for other edits.
    KeyFilterObject(TAnastOtch* window, std::function<KeyFilter()> filter, int octet)
        : QObject(window), window_(window), filter_(std::move(filter)), octet_(octet) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // On key release in an octet field, Right moves the focus to the next octet and Left to
        // the previous one. Right in octet 3 gives 4, Left in octet 0 gives -1, and other keys
        // give -1; in all these cases the focus stays.
        if (event->type() == QEvent::KeyRelease && octet_ >= 0) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int next = key == Qt::Key_Right  ? octet_ + 1
                             : key == Qt::Key_Left ? octet_ - 1
                                                   : -1;
            if (next >= 0 && next < 4)
                window_->Octets[next]->setFocus();
        }
        // Only key presses are filtered; every other event passes on.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QString text = keyEvent->text();
        // Keys with no text, such as arrows or Shift, pass. Text longer than one character or
        // outside ASCII is dropped, except Backspace.
        if (text.size() != 1 || text[0].unicode() >= 0x80)
            return !text.isEmpty() && keyEvent->key() != Qt::Key_Backspace;
        if (window_->PC1->currentIndex() == 0)
            window_->Label11->clear();
        // Backspace is passed to the filter as '\b' so it is judged like any other character.
        const char c = keyEvent->key() == Qt::Key_Backspace ? '\b' : text[0].toLatin1();
        // An empty result drops the key. A different character is inserted at the cursor in place
        // of the typed one, and the original key is swallowed. The same character lets the key
        // through unchanged.
        const std::optional<char> kept = FilterKey(filter_(), c);
        if (!kept)
            return true;
        if (*kept != c) {
            static_cast<QLineEdit*>(watched)->insert(QString(QChar(*kept)));
            return true;
        }
        return false;
    }

  private:
    TAnastOtch* window_;
    std::function<KeyFilter()> filter_;
    int octet_;
};

}  // namespace

// Builds the link page: the link-kind combo and network number at the top, the serial and IP pages
// in a stack, the exchange timing fields, the hint and status labels, and the button row.
// BuildReadingControls is called before the button row and layout use Button18 and ProgressBar1.
QWidget* TAnastOtch::BuildLinkPage() {
    auto* page = new QWidget(this);
    ComboBox4 = new QComboBox(page);
    ComboBox4->setObjectName("ComboBox4");
    ComboBox4->addItems(Texts(kLinkKindTexts));
    LabeledEdit9 = MakeLabeledEdit(page, "Сетевой номер Halvor (Hex)");
    LabeledEdit9.Edit->setObjectName("LabeledEdit9");
    auto* top = new QHBoxLayout;
    top->addWidget(ComboBox4, 2);
    top->addWidget(LabeledEdit9.Box, 1);

    // The order must match ShowPage, which shows index 1 when IpPage is set and index 0 otherwise.
    LinkPages = new QStackedWidget(page);
    LinkPages->addWidget(BuildSerialPage());
    LinkPages->addWidget(BuildIpPage());

    LabeledEdit17 = MakeLabeledEdit(page, "Время ожидания (сек)");
    LabeledEdit17.Edit->setObjectName("LabeledEdit17");
    LabeledEdit16 = MakeLabeledEdit(page, "Количество повторов");
    LabeledEdit16.Edit->setObjectName("LabeledEdit16");
    auto* exchange = new QHBoxLayout;
    exchange->addWidget(LabeledEdit17.Box);
    exchange->addWidget(LabeledEdit16.Box);
    exchange->addStretch();

    Label1 = new QLabel(kNewModuleHint, page);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label11 = new ElidedLabel(page);
    Label11->setObjectName("Label11");
    Button11 = new QPushButton(kSaveChangesCaption, page);
    Button11->setObjectName("Button11");
    Button16 = new QPushButton("Перечитать оч. задач  из модуля", page);
    Button19 = new QPushButton("Тест связи", page);
    CheckBox3 = new QCheckBox("Сохранить лог", page);
    BuildReadingControls(page);
    BitBtn1 = new QPushButton(".tsk", page);
    BitBtn1->setToolTip("Скопировать .tsk в папку");
    ButtonCancel = new QPushButton("Отменить", page);
    // For a new module, Button11 connects to the module; otherwise it saves the changes.
    connect(Button11, &QPushButton::clicked, this, [this] {
        if (model_.ModeSet == ReadModeSet::New)
            ConnectClick();
        else
            SaveChangesClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button11, Button16, Button19, Button18,
                                                      BitBtn1, ButtonCancel, CheckBox3})
        buttons->addWidget(w);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(Label1);
    // The stacked pages sit in a scrolling wrapper and take the spare height.
    layout->addWidget(ScrollingPage(LinkPages, page), 1);
    layout->addLayout(exchange);
    layout->addWidget(Label11);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    return page;
}

// Builds the serial page. The port combo is editable, so a port missing from the list can be
// typed. A sub-stack holds the CAN settings at index 0 and the line settings at index 1, matching
// ShowPage's CanSubPage choice. The modem, Hayes and GSM panels on the line page are shown or
// hidden from the model's flags.
QWidget* TAnastOtch::BuildSerialPage() {
    SerialPage = new QGroupBox(this);
    ComboBox5 = new QComboBox(SerialPage);
    ComboBox5->setObjectName("ComboBox5");
    ComboBox5->setEditable(true);
    BitBtn5 = new QToolButton(SerialPage);
    BitBtn5->setText("⟳");
    BitBtn5->setToolTip("Обновить список COM-портов");
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(ComboBox5, 1);
    portRow->addWidget(BitBtn5);

    SerialSubPages = new QStackedWidget(SerialPage);
    auto* can = new QWidget(SerialSubPages);
    ComboBox6 = new QComboBox(can);
    ComboBox6->addItems(Texts(kCanSpeeds));
    CanNumber = MakeLabeledEdit(can, "Сетевой номер компьютера на шине Can-Bus (Hex) ");
    auto* canLayout = new QVBoxLayout(can);
    canLayout->addWidget(new QLabel("Скорость обмена по шине Can-Bus (Кбод)", can));
    canLayout->addWidget(ComboBox6);
    canLayout->addWidget(CanNumber.Box);
    canLayout->addStretch();

    auto* line = new QWidget(SerialSubPages);
    ComboBox7 = new QComboBox(line);
    ComboBox7->addItems(Texts(kLineSpeeds));
    RadioGroup5 = MakeRadioGroup(line, "Число стоп-бит", {"1", "2"}, 2);
    LabeledEdit11 = MakeLabeledEdit(line, "Сетевой номер адаптера (Hex)");
    LabeledEdit11.Edit->setObjectName("LabeledEdit11");
    RadioGroup6 = MakeRadioGroup(line, "Подключение",
                                 {"Сеть через адаптер FT1.2 - Can-Bus",
                                  "Сеть через порт Rs-232 Halvor", "Единичный прибор через Rs-232"},
                                 1);
    RadioGroup7 = MakeRadioGroup(line, "Расчет CRC",
                                 {"Не расчитывается", "CRC в данных", "CRC вместо КС"}, 3);

    ModemPanel = new QWidget(line);
    LabeledEdit12 = MakeLabeledEdit(ModemPanel, "Номер телефона");
    LabeledEdit12.Edit->setObjectName("LabeledEdit12");
    LabeledEdit1 = MakeLabeledEdit(ModemPanel, "Время ожидания модема (сек)");
    LabeledEdit3 = MakeLabeledEdit(ModemPanel, "Строка инициализации");
    auto* modemLayout = new QHBoxLayout(ModemPanel);
    modemLayout->setContentsMargins(0, 0, 0, 0);
    modemLayout->addWidget(LabeledEdit12.Box);
    modemLayout->addWidget(LabeledEdit1.Box);
    modemLayout->addWidget(LabeledEdit3.Box);

    HayesPanel = new QWidget(line);
    RadioGroup10 = MakeRadioGroup(HayesPanel, "Ответ Hayes-модема", {"Цифровой", "Символьный"}, 2);
    RadioGroup11 = MakeRadioGroup(HayesPanel, "Набор номера", {"Импульсный", "Тональный"}, 2);
    auto* hayesLayout = new QHBoxLayout(HayesPanel);
    hayesLayout->setContentsMargins(0, 0, 0, 0);
    hayesLayout->addWidget(RadioGroup10.Box);
    hayesLayout->addWidget(RadioGroup11.Box);

    GsmPanel = new QWidget(line);
    CheckBox4 = new QCheckBox("Наличие PIN-кода", GsmPanel);
    LabeledEdit4 = MakeLabeledEdit(GsmPanel, "PIN-CODE");
    LabeledEdit5 = MakeLabeledEdit(GsmPanel, "Повтор.");
    // The PIN is typed twice and masked. The model compares the two, and ShowPage shows LabelMatch
    // or LabelDiffer from the result.
    LabeledEdit4.Edit->setEchoMode(QLineEdit::Password);
    LabeledEdit5.Edit->setEchoMode(QLineEdit::Password);
    LabelMatch = new QLabel("Совпадает", GsmPanel);
    LabelMatch->setStyleSheet("color: green");
    LabelDiffer = new QLabel("Не совпадает", GsmPanel);
    LabelDiffer->setStyleSheet("color: maroon");
    GsmWayGroup = new QGroupBox("Способ подк. к Halvor", GsmPanel);
    ComboBox1 = new QComboBox(GsmWayGroup);
    ComboBox1->addItems({"Can-Bus", "Rs-232/Rs-485 (напрямую)", "Rs-232/Rs-485 (ч/з адаптер)"});
    LabeledEdit18 = MakeLabeledEdit(GsmWayGroup, "Адрес доп. адаптера");
    auto* wayLayout = new QHBoxLayout(GsmWayGroup);
    wayLayout->addWidget(ComboBox1);
    wayLayout->addWidget(LabeledEdit18.Box);
    auto* gsmLayout = new QHBoxLayout(GsmPanel);
    gsmLayout->setContentsMargins(0, 0, 0, 0);
    gsmLayout->addWidget(CheckBox4);
    gsmLayout->addWidget(LabeledEdit4.Box);
    gsmLayout->addWidget(LabeledEdit5.Box);
    gsmLayout->addWidget(LabelMatch);
    gsmLayout->addWidget(LabelDiffer);
    gsmLayout->addWidget(GsmWayGroup);

    Label19 = new QLabel("Работа с модемом может занять до 5-7 мин.", line);
    // Rows 0–1 hold the speed, with stop bits and adapter number spanning both rows. Row 2 holds
    // connection and CRC, rows 3–5 the three panels and row 6 the note. The stretch on row 7 keeps
    // them at the top.
    auto* lineLayout = new QGridLayout(line);
    lineLayout->addWidget(new QLabel("Скорость обмена", line), 0, 0);
    lineLayout->addWidget(ComboBox7, 1, 0);
    lineLayout->addWidget(RadioGroup5.Box, 0, 1, 2, 1);
    lineLayout->addWidget(LabeledEdit11.Box, 0, 2, 2, 1);
    lineLayout->addWidget(RadioGroup6.Box, 2, 0, 1, 2);
    lineLayout->addWidget(RadioGroup7.Box, 2, 2);
    lineLayout->addWidget(ModemPanel, 3, 0, 1, 3);
    lineLayout->addWidget(HayesPanel, 4, 0, 1, 3);
    lineLayout->addWidget(GsmPanel, 5, 0, 1, 3);
    lineLayout->addWidget(Label19, 6, 0, 1, 3);
    lineLayout->setRowStretch(7, 1);

    SerialSubPages->addWidget(can);
    SerialSubPages->addWidget(line);
    auto* layout = new QVBoxLayout(SerialPage);
    layout->addWidget(new QLabel(
        "Укажите номер последовательного порта (можно вручную, например COM11)", SerialPage));
    layout->addLayout(portRow);
    layout->addWidget(SerialSubPages, 1);
    return SerialPage;
}

// Builds the IP page: four octet edits named Edit1 to Edit4 and limited to 3 characters, the port
// with its base toggle and protocol, the network number, the way of connection and the adapter
// field.
QWidget* TAnastOtch::BuildIpPage() {
    IpPage = new QGroupBox(this);
    auto* address = new QGroupBox("IP адрес", IpPage);
    auto* addressLayout = new QHBoxLayout(address);
    for (int i = 0; i < 4; ++i) {
        Octets[i] = new QLineEdit(address);
        Octets[i]->setObjectName(QString("Edit%1").arg(i + 1));
        Octets[i]->setMaxLength(3);
        addressLayout->addWidget(Octets[i]);
        if (i < 3)
            addressLayout->addWidget(new QLabel(".", address));
    }
    LabeledEdit2 = MakeLabeledEdit(IpPage, "Номер порта");
    LabeledEdit2.Edit->setObjectName("LabeledEdit2");
    CheckBox2 = new QCheckBox("16-ричный вид", IpPage);
    RadioGroup8 = MakeRadioGroup(IpPage, "Протокол обмена", {"UDP / IP", "TCP / IP"}, 2);
    RadioGroup8.Box->setObjectName("RadioGroup8");
    // Left unlabelled here; ShowPage sets the label from IpNetworkLabel.
    LabeledEdit13 = MakeLabeledEdit(IpPage, "");
    LabeledEdit13.Edit->setObjectName("LabeledEdit13");
    RadioGroup9 =
        MakeRadioGroup(IpPage, "Способ подключения контроллера Eth/ Gprs к  Halvor",
                       {"Can-Bus", "Rs-232/Rs-485 (напрямую или через адаптер без сетевого номера)",
                        "Rs-232/Rs-485 (через адаптер с сетевым номером)"},
                       1);
    LabeledEdit15 = MakeLabeledEdit(IpPage, kIpAdapterLabel);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(LabeledEdit2.Box);
    portRow->addWidget(CheckBox2, 0, Qt::AlignBottom);
    portRow->addWidget(RadioGroup8.Box);
    auto* layout = new QVBoxLayout(IpPage);
    layout->addWidget(address);
    layout->addLayout(portRow);
    layout->addWidget(LabeledEdit13.Box);
    layout->addWidget(RadioGroup9.Box);
    layout->addWidget(LabeledEdit15.Box);
    layout->addStretch();
    return IpPage;
}

// Each control runs its rule through PageRule: the typed values are taken, the rule is applied to
// model_.Page, and the page is shown again. PageRule returns early while showing_ is set, so the
// signals raised when ShowPage sets controls do not run rules again.
void TAnastOtch::ConnectLinkPage() {
    connect(ComboBox4, &QComboBox::currentIndexChanged, this,
            [this](int kind) { PageRule([kind](LinkPage& p) { ChooseKind(p, kind); }); });
    // Each radio button passes its own index. Only toggling on runs the rule, so the button that
    // turns off does not run it a second time.
    const auto onChecked = [this](const RadioGroup& group, auto rule) {
        for (size_t i = 0; i < group.Items.size(); ++i)
            connect(group.Items[i], &QRadioButton::toggled, this, [this, i, rule](bool on) {
                if (on)
                    PageRule([i, rule](LinkPage& p) { rule(p, static_cast<int>(i)); });
            });
    };
    onChecked(RadioGroup6, [](LinkPage& p, int i) { ChooseConnection(p, i); });
    onChecked(RadioGroup9, [](LinkPage& p, int i) { ChooseIpWay(p, i); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int i) { PageRule([i](LinkPage& p) { ChooseGsmWay(p, i); }); });
    connect(CheckBox4, &QCheckBox::toggled, this,
            [this](bool on) { PageRule([on](LinkPage& p) { CheckPin(p, on); }); });
    // TakePage has already copied both edits into p.Pin and p.PinRepeat, so EditPins sees both
    // values whichever edit was typed in.
    for (QLineEdit* pin : {LabeledEdit4.Edit, LabeledEdit5.Edit})
        connect(pin, &QLineEdit::textEdited, this,
                [this] { PageRule([](LinkPage& p) { EditPins(p, p.Pin, p.PinRepeat); }); });
    // The cursor is moved to the end whether or not the rule changed the text. SetText leaves an
    // unchanged edit's cursor where it was.
    connect(LabeledEdit3.Edit, &QLineEdit::textEdited, this, [this] {
        PageRule([](LinkPage& p) { p.InitString = InitStringRule(p.InitString); });
        LabeledEdit3.Edit->end(false);
    });
    connect(CheckBox2, &QCheckBox::toggled, this,
            [this](bool on) { PageRule([on](LinkPage& p) { TogglePortBase(p, on); }); });
    // The ports are refilled between TakePage and ShowPage, so typed values survive and the new
    // list is shown.
    connect(BitBtn5, &QToolButton::clicked, this, [this] {
        TakePage();
        RefillPorts();
        ShowPage();
    });
    // Choosing from any of these combos clears the status on the general page, as key presses do.
    for (QComboBox* box : {ComboBox5, ComboBox6, ComboBox7})
        connect(box, &QComboBox::activated, this, [this] {
            if (PC1->currentIndex() == 0)
                Label11->clear();
        });
}

// The network, CAN and adapter numbers accept hex. The port edit chooses its filter at each key:
// decimal when PortTag is 1, hex otherwise, which matches CheckBox2 being checked for PortTag 0.
// Each octet gets its index for the arrow moves.
void TAnastOtch::KeyFilters() {
    const auto hex = [] { return KeyFilter::Hex; };
    for (QLineEdit* edit : {LabeledEdit9.Edit, CanNumber.Edit, LabeledEdit11.Edit})
        edit->installEventFilter(new KeyFilterObject(this, hex, -1));
    LabeledEdit2.Edit->installEventFilter(new KeyFilterObject(
        this, [this] { return model_.Page.PortTag == 1 ? KeyFilter::Decimal : KeyFilter::Hex; },
        -1));
    for (int i = 0; i < 4; ++i)
        Octets[i]->installEventFilter(new KeyFilterObject(
            this, [] { return KeyFilter::Octet; }, i));
}

// Copies every control of the link page into model_.Page, the reverse of ShowPage. A field added
// to one of the two must be added to the other.
void TAnastOtch::TakePage() {
    LinkPage& p = model_.Page;
    p.Kind = ComboBox4->currentIndex();
    p.NetworkNumber = Text(LabeledEdit9.Edit);
    p.Com = ComboBox5->currentText().toStdString();
    p.CanSpeed = ComboBox6->currentIndex();
    p.CanNumber = Text(CanNumber.Edit);
    p.LineSpeed = ComboBox7->currentIndex();
    p.StopBits = RadioGroup5.Index();
    p.AdapterNumber = Text(LabeledEdit11.Edit);
    p.Connection = RadioGroup6.Index();
    p.Crc = RadioGroup7.Index();
    p.Phone = Text(LabeledEdit12.Edit);
    p.ModemTimeout = Text(LabeledEdit1.Edit);
    p.InitString = Text(LabeledEdit3.Edit);
    p.HayesAnswer = RadioGroup10.Index();
    p.Dialling = RadioGroup11.Index();
    p.HasPin = CheckBox4->isChecked();
    p.Pin = Text(LabeledEdit4.Edit);
    p.PinRepeat = Text(LabeledEdit5.Edit);
    p.GsmWay = ComboBox1->currentIndex();
    p.ExtraAdapter = Text(LabeledEdit18.Edit);
    for (int i = 0; i < 4; ++i)
        p.Octets[i] = Text(Octets[i]);
    p.Port = Text(LabeledEdit2.Edit);
    p.Protocol = RadioGroup8.Index();
    p.IpNetworkNumber = Text(LabeledEdit13.Edit);
    p.IpWay = RadioGroup9.Index();
    p.IpAdapter = Text(LabeledEdit15.Edit);
    p.Timeout = Text(LabeledEdit17.Edit);
    p.Repeats = Text(LabeledEdit16.Edit);
}

// The earlier value of showing_ is restored rather than cleared, so a call from inside another
// show keeps the outer flag set.
void TAnastOtch::ShowPage() {
    const bool wasShowing = showing_;
    showing_ = true;
    const LinkPage& p = model_.Page;
    ComboBox4->setCurrentIndex(p.Kind);
    SetText(LabeledEdit9.Edit, p.NetworkNumber);
    LinkPages->setCurrentIndex(p.IpPage ? 1 : 0);
    (p.IpPage ? IpPage : SerialPage)->setTitle(Q(p.PageCaption));

    // The combo is rebuilt from ComPorts, then setCurrentText puts back the chosen port, even if
    // it was typed and is not in the list.
    ComboBox5->clear();
    for (const std::string& port : p.ComPorts)
        ComboBox5->addItem(Q(port));
    ComboBox5->setCurrentText(Q(p.Com));
    SerialSubPages->setCurrentIndex(p.CanSubPage ? 0 : 1);
    ComboBox6->setCurrentIndex(p.CanSpeed);
    SetText(CanNumber.Edit, p.CanNumber);
    ComboBox7->setCurrentIndex(p.LineSpeed);
    RadioGroup5.SetIndex(p.StopBits);
    RadioGroup5.Box->setEnabled(p.StopBitsEnabled);
    SetText(LabeledEdit11.Edit, p.AdapterNumber);
    LabeledEdit11.SetShown(p.AdapterNumberShown);
    RadioGroup6.SetIndex(p.Connection);
    RadioGroup6.Box->setVisible(p.ConnectionShown);
    RadioGroup7.SetIndex(p.Crc);
    ModemPanel->setVisible(p.ModemPanel);
    SetText(LabeledEdit12.Edit, p.Phone);
    SetText(LabeledEdit1.Edit, p.ModemTimeout);
    SetText(LabeledEdit3.Edit, p.InitString);
    HayesPanel->setVisible(p.HayesPanel);
    RadioGroup10.SetIndex(p.HayesAnswer);
    RadioGroup11.SetIndex(p.Dialling);
    GsmPanel->setVisible(p.GsmPanel);
    CheckBox4->setChecked(p.HasPin);
    LabeledEdit4.SetShown(p.HasPin);
    LabeledEdit5.SetShown(p.HasPin);
    SetText(LabeledEdit4.Edit, p.Pin);
    SetText(LabeledEdit5.Edit, p.PinRepeat);
    LabelMatch->setVisible(p.PinsMatch);
    LabelDiffer->setVisible(p.PinsDiffer);
    ComboBox1->setCurrentIndex(p.GsmWay);
    SetText(LabeledEdit18.Edit, p.ExtraAdapter);
    LabeledEdit18.SetShown(p.ExtraAdapterShown);
    Label19->setVisible(p.ModemNote);

    for (int i = 0; i < 4; ++i)
        SetText(Octets[i], p.Octets[i]);
    SetText(LabeledEdit2.Edit, p.Port);
    // The allowed length follows the port's base, as computed by PortMaxLength.
    LabeledEdit2.Edit->setMaxLength(PortMaxLength(p));
    // Checked means PortTag 0, the hex form that KeyFilters applies to the port edit.
    CheckBox2->setChecked(p.PortTag == 0);
    RadioGroup8.SetIndex(p.Protocol);
    RadioGroup8.Box->setVisible(p.ProtocolShown);
    LabeledEdit13.Label->setText(Q(p.IpNetworkLabel));
    SetText(LabeledEdit13.Edit, p.IpNetworkNumber);
    LabeledEdit13.SetShown(p.IpNetworkShown);
    RadioGroup9.SetIndex(p.IpWay);
    RadioGroup9.Box->setVisible(p.IpWayShown);
    SetText(LabeledEdit15.Edit, p.IpAdapter);
    LabeledEdit15.SetShown(p.IpAdapterShown);
    SetText(LabeledEdit17.Edit, p.Timeout);
    SetText(LabeledEdit16.Edit, p.Repeats);

    Label11->setText(Q(p.Status));
    // Maroon from the page wins over the model's green; otherwise the status is black.
    Label11->setStyleSheet(p.StatusMaroon       ? "color: maroon"
                           : model_.StatusGreen ? "color: green"
                                                : "color: black");
    showing_ = wasShowing;
}
