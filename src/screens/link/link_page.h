// The link-settings page of the link window as plain data: the value and visibility of every
// control, and the rules that tie them together when the user changes one of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// Texts of the link-kind list; the position is the kind index used throughout.
inline constexpr std::array<const char*, 9> kLinkKindTexts = {
    "Can-Bus",
    "Rs-232 ",
    "Rs-485",
    "ИРПС",
    "Hayes-модем",
    "GSM-модем",
    "Контроллер Ethernet Lorn4",
    "Контроллер GPRS Lorn5 (статический Ip адрес)",
    "Контроллер Obrin"};
inline constexpr std::array<const char*, 5> kCanSpeeds = {"300", "150", "100", "50", "20"};
inline constexpr std::array<const char*, 7> kLineSpeeds = {"1200",  "2400",  "4800",  "9600",
                                                           "19200", "57600", "115200"};
inline constexpr int kLineSpeed9600 = 3;
inline constexpr int kDefaultPort = 51960;
inline constexpr const char* kIpAdapterLabel =
    "Сетевой номер адаптера, подключенного к порту Rs 233/485 (Hex) ";

// Position of "GSM-модем" in the kind list, found by its text.
int FindGsmIndex();

// The fields a failed check puts the focus on.
enum class LinkField {
    None,
    NetworkNumber,  // "Сетевой номер Halvor (Hex)"
    ComPort,
    CanNumber,
    AdapterNumber,
    Phone,
    Octet1,
    Octet2,
    Octet3,
    Octet4,
    Port,
    IpNetworkNumber,
    IpAdapter,
    // Fields of the window around the page.
    ControllerName,
    FactoryNumber,
    FlashDir,
    QueueFile,
};

// How a field filters the keys typed into it.
enum class KeyFilter { Hex, Decimal, Octet };

struct LinkPage {
    int GsmIndex = FindGsmIndex();
    int Kind = 0;               // the kind list; -1 none chosen
    std::string NetworkNumber;  // the module's network number (hexadecimal)

    // Which page, sub-page and panels are on show.
    bool IpPage = false;
    bool CanSubPage = true;
    std::string PageCaption;
    bool ModemNote = false;  // "Работа с модемом может занять до 5-7 мин."
    bool ModemPanel = false;
    bool HayesPanel = false;
    bool GsmPanel = false;

    // Serial page.
    std::vector<std::string> ComPorts;  // the port list
    std::string Com;                    // the port field (free text)
    int CanSpeed = 0;                   // kCanSpeeds; -1 none
    std::string CanNumber;              // the CAN computer number (hexadecimal)
    int LineSpeed = kLineSpeed9600;     // kLineSpeeds; -1 none
    int StopBits = 0;                   // "1", "2"
    bool StopBitsEnabled = true;
    std::string AdapterNumber;  // "Сетевой номер адаптера (Hex)"
    bool AdapterNumberShown = true;
    int Connection = 0;  // "Подключение" (RS-232 only)
    bool ConnectionShown = false;
    int Crc = 0;  // "Расчет CRC"
    std::string Phone;
    std::string ModemTimeout;
    std::string InitString;
    int HayesAnswer = 0;  // "Цифровой", "Символьный"
    int Dialling = 0;     // "Импульсный", "Тональный"
    bool HasPin = false;
    std::string Pin;
    std::string PinRepeat;
    bool PinsMatch = false;   // "Совпадает" shown
    bool PinsDiffer = false;  // "Не совпадает" shown
    int GsmWay = 0;           // "Способ подк. к Halvor"
    std::string ExtraAdapter;
    bool ExtraAdapterShown = false;

    // IP page.
    std::array<std::string, 4> Octets;
    std::string Port;
    int PortTag = 1;   // 0 hexadecimal display, 1 decimal display
    int Protocol = 0;  // "UDP / IP", "TCP / IP"
    bool ProtocolShown = true;
    std::string IpNetworkNumber;
    std::string IpNetworkLabel;
    bool IpNetworkShown = true;
    int IpWay = 0;
    bool IpWayShown = true;
    std::string IpAdapter;
    bool IpAdapterShown = false;

    std::string Timeout;  // "Время ожидания (сек)"
    std::string Repeats;  // "Количество повторов"

    std::string Status;  // Label11
    bool StatusMaroon = false;

    // Last COM number or address per kind; "*" when nothing is known.
    std::vector<std::string> LastPortByKind;

    bool IsIpKind(int kind) const { return kind > GsmIndex; }
    bool IsModemKind(int kind) const { return kind == GsmIndex || kind == GsmIndex - 1; }
    int LastKind() const { return static_cast<int>(kLinkKindTexts.size()) - 1; }
};

// Shows the controls of the chosen kind (run when the kind changes).
void SetupLinkPage(LinkPage& page);
// Resets the page for a new module.
void ResetLinkPage(LinkPage& page);
// Makes LastPortByKind hold one "*" per kind when it does not hold one entry per kind.
void EnsurePortMemory(LinkPage& page);

// Click rules.
void ChooseKind(LinkPage& page, int kind);
void ChooseConnection(LinkPage& page, int index);  // RadioGroup6
void ChooseIpWay(LinkPage& page, int index);       // RadioGroup9
void ChooseGsmWay(LinkPage& page, int index);      // ComboBox1
void CheckPin(LinkPage& page, bool checked);       // "Наличие PIN-кода"
void EditPins(LinkPage& page, const std::string& pin, const std::string& repeat);
// "16-ричный вид": rewrites the port in the other display when it reads as a number.
void TogglePortBase(LinkPage& page, bool hexadecimal);
// The maximum length of the port field.
inline int PortMaxLength(const LinkPage& page) {
    return page.PortTag + 4;
}
// The port field read in its display; nullopt when it is not a number.
std::optional<long long> PortNumber(const LinkPage& page);
// The port written in the page's display.
std::string PortText(const LinkPage& page, long long port);

// The initialisation string as it is kept after an edit: trimmed, and "AT" or "AT+" put in
// front of a command of more than one character that does not begin with "AT".
std::string InitStringRule(const std::string& text);
// A typed key as the field keeps it: nullopt drops it; a-f become A-F in hexadecimal fields.
std::optional<char> FilterKey(KeyFilter filter, char key);

// "Время ожидания (сек)" as an integer; minimum when it is not a number or lies outside
// minimum..10.
int CheckedTimeout(const LinkPage& page, int minimum);
// "Количество повторов" as an integer; def when it is not a number or lies outside 1..5.
int CheckedRepeats(const LinkPage& page, int def);

void RememberPort(LinkPage& page, int kind, const std::string& text);
void RecallPort(LinkPage& page, int kind);
void SetIpOctets(LinkPage& page, std::string text);
