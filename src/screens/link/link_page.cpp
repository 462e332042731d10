// The rules of the link-settings page: which controls show for which kind, the click rules,
// the key filters and the remembered ports.
#include "screens/link/link_page.h"

#include <cctype>
#include <cstring>

#include "comm/link/link_section.h"
#include "platform/files.h"
#include "reports/hex_values.h"
#include "screens/link/number_text.h"

namespace {

bool IsHex(const std::string& text) {
    return HexNumber(text).has_value();
}

}  // namespace

// With the list shown this returns 5, which makes Hayes kind 4 and the IP kinds 6 to 8.
int FindGsmIndex() {
    for (size_t i = 0; i < kLinkKindTexts.size(); ++i)
        if (std::strcmp(kLinkKindTexts[i], "GSM-модем") == 0)
            return static_cast<int>(i);
    return -1;
}

void EnsurePortMemory(LinkPage& page) {
    // A size mismatch resets every entry to "*", so all remembered ports are lost.
    if (page.LastPortByKind.size() != kLinkKindTexts.size())
        page.LastPortByKind.assign(kLinkKindTexts.size(), "*");
}

void SetupLinkPage(LinkPage& page) {
    // A kind of -1 is set up as kind 0, Can-Bus.
    const int kind = page.Kind < 0 ? 0 : page.Kind;
    page.ModemNote = page.IsModemKind(kind);
    page.IpPage = page.IsIpKind(kind);
    page.PageCaption = kLinkKindTexts[kind];
    if (page.IpPage) {
        const bool last = kind == page.LastKind();
        page.ProtocolShown = page.IpWayShown = !last;
        // For non-last IP kinds the number is kind - GsmIndex + 3: kind 6 gives Lorn4 and kind 7
        // gives Lorn5.
        page.IpNetworkLabel =
            std::string("Сетевой номер ") +
            (last ? " адаптера Obrin"
                  : " контроллера Lorn" + std::to_string(kind - page.GsmIndex + 3)) +
            " (Hex)";
        // Each setup of an IP kind resets the IP way to 0.
        ChooseIpWay(page, 0);
    } else {
        page.CanSubPage = kind == 0;
        page.AdapterNumberShown = true;
        page.ConnectionShown = kind == 1;
        if (page.ConnectionShown)
            ChooseConnection(page, page.Connection);
        page.ModemPanel = page.IsModemKind(kind);
        page.GsmPanel = kind == page.GsmIndex;
        if (page.GsmPanel)
            ChooseGsmWay(page, page.GsmWay);
        // The Hayes panel belongs to the kind just before GSM. Both modem kinds force stop bits to
        // index 0 and disable that control.
        page.HayesPanel = kind == page.GsmIndex - 1;
        page.StopBitsEnabled = !page.ModemPanel;
        if (page.ModemPanel)
            page.StopBits = 0;
    }
    // The remembered port is recalled last, so it overrides the Com and octet values set above.
    RecallPort(page, kind);
}

void ResetLinkPage(LinkPage& page) {
    if (!IsHex(page.NetworkNumber))
        page.NetworkNumber.clear();
    if (page.Com.empty() && !page.ComPorts.empty())
        page.Com = page.ComPorts.front();
    if (page.CanSpeed < 0)
        page.CanSpeed = 0;
    if (page.Kind < 0)
        page.Kind = 0;
    if (page.LineSpeed < 0)
        page.LineSpeed = kLineSpeed9600;
    page.Phone.clear();
    const auto zeroUnlessHex = [](std::string& field) {
        if (!IsHex(field))
            field.assign(1, '0');
    };
    zeroUnlessHex(page.CanNumber);
    zeroUnlessHex(page.AdapterNumber);
    zeroUnlessHex(page.IpNetworkNumber);
    page.GsmWay = 0;
    page.ExtraAdapter.assign(1, '0');
    const auto port = PortNumber(page);
    // A port that does not read as a number in its display becomes kDefaultPort: "51960" in
    // decimal, or four hex digits in the hex display.
    page.Port = PortText(page, port ? *port : kDefaultPort);
    for (std::string& octet : page.Octets) {
        // Each octet is normalised through its number, so "007" becomes "7" and non-numbers become
        // empty.
        const auto value = DecimalNumber(octet);
        octet = value ? std::to_string(*value) : "";
    }
    page.Protocol = 0;
    SetupLinkPage(page);
}

void ChooseKind(LinkPage& page, int kind) {
    if (kind < 0 || kind > page.LastKind())
        return;
    page.Kind = kind;
    SetupLinkPage(page);
}

void ChooseConnection(LinkPage& page, int index) {
    page.Connection = index;
    // The adapter number is hidden only for RS-232 (kind 1) with connection 2 or above.
    page.AdapterNumberShown = page.Kind != 1 || index < 2;
    page.Status.clear();
}

void ChooseIpWay(LinkPage& page, int index) {
    page.IpWay = index;
    page.IpAdapterShown = index == 2;
    // The IP network number is hidden only for kinds up to GsmIndex+1 (Lorn4) with a way other
    // than 0; kinds 7 and 8 always show it.
    page.IpNetworkShown = !(page.Kind <= page.GsmIndex + 1 && index != 0);
}

void ChooseGsmWay(LinkPage& page, int index) {
    page.GsmWay = index;
    page.ExtraAdapterShown = index == 2;
}

void CheckPin(LinkPage& page, bool checked) {
    page.HasPin = checked;
    if (!checked) {
        page.Pin.clear();
        page.PinRepeat.clear();
    }
    page.PinsMatch = page.PinsDiffer = false;
}

void EditPins(LinkPage& page, const std::string& pin, const std::string& repeat) {
    page.Pin = pin;
    page.PinRepeat = repeat;
    // Both fields must be filled, so while either is empty neither note is shown.
    const bool both = !pin.empty() && !repeat.empty();
    page.PinsMatch = both && pin == repeat;
    page.PinsDiffer = both && pin != repeat;
}

std::optional<long long> PortNumber(const LinkPage& page) {
    return page.PortTag == 0 ? HexNumber(page.Port) : DecimalNumber(page.Port);
}

std::string PortText(const LinkPage& page, long long port) {
    return page.PortTag == 0 ? HexDigits(static_cast<unsigned>(port), 4) : std::to_string(port);
}

void TogglePortBase(LinkPage& page, bool hexadecimal) {
    const int tag = hexadecimal ? 0 : 1;
    // The port is read in the old display before the tag changes, then written in the new one:
    // decimal "51960" becomes the four hex digits of 0xCAF8.
    const auto port = PortNumber(page);
    page.PortTag = tag;
    if (port)
        page.Port = PortText(page, *port);
}

std::string InitStringRule(const std::string& text) {
    std::string s = Trim(text);
    // Empty and one-character strings are kept; "+CSQ" becomes "AT+CSQ" and "CSQ" also becomes
    // "AT+CSQ".
    if (s.size() <= 1 || s.starts_with("AT"))
        return s;
    return (s[0] == '+' ? "AT" : "AT+") + s;
}

std::optional<char> FilterKey(KeyFilter filter, char key) {
    const auto u = static_cast<unsigned char>(key);
    // Backspace and digits pass every filter. Decimal and Octet also keep only Enter, while Hex
    // adds space and A-F.
    if (key == '\b' || std::isdigit(u))
        return key;
    if (filter != KeyFilter::Hex)
        return key == '\r' ? std::optional<char>(key) : std::nullopt;
    if (key == ' ' || (key >= 'A' && key <= 'F'))
        return key;
    if (key >= 'a' && key <= 'f')
        return static_cast<char>(std::toupper(u));
    return std::nullopt;
}

int CheckedTimeout(const LinkPage& page, int minimum) {
    const auto value = DecimalNumber(page.Timeout);
    // Numbers below minimum or above kMaxLinkTimeout are replaced; for example, with minimum 7,
    // "5" gives 7.
    return value && *value >= minimum && *value <= kMaxLinkTimeout ? static_cast<int>(*value)
                                                                   : minimum;
}

int CheckedRepeats(const LinkPage& page, int def) {
    const auto value = DecimalNumber(page.Repeats);
    // Zero and negative counts fall back to def.
    return value && *value > 0 && *value <= kMaxLinkRepeats ? static_cast<int>(*value) : def;
}

void RememberPort(LinkPage& page, int kind, const std::string& text) {
    EnsurePortMemory(page);
    if (kind < 0 || kind > page.LastKind())
        return;
    std::string& entry = page.LastPortByKind[kind];
    if (entry == "*" || !page.IsIpKind(kind)) {
        entry = text;
        return;
    }
    std::string rest = text + ".";
    std::string prefix;
    for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
        prefix += rest.substr(0, dot + 1);
        rest.erase(0, dot + 1);
        if (entry.find(prefix) == std::string::npos)
            break;
    }
    if (!prefix.empty())
        entry = prefix;
}

void RecallPort(LinkPage& page, int kind) {
    EnsurePortMemory(page);
    if (kind < 0 || kind > page.LastKind())
        return;
    const std::string entry = Trim(page.LastPortByKind[kind]);
    if (entry.empty() || entry == "*")
        return;
    // IP kinds spread the entry over the octets; other kinds get "COM" in front, so "3" becomes
    // "COM3".
    if (page.IsIpKind(kind))
        SetIpOctets(page, entry);
    else
        page.Com = "COM" + entry;
}

void SetIpOctets(LinkPage& page, std::string text) {
    for (std::string& octet : page.Octets) {
        // The text is split at '.' or, failing that, at a space; the last octet gets the rest. For
        // example, "10.0.2." gives "10", "0", "2" and "".
        size_t cut = text.find('.');
        if (cut == std::string::npos)
            cut = text.find(' ');
        if (cut == std::string::npos) {
            octet = text;
            text.clear();
        } else {
            octet = text.substr(0, cut);
            text.erase(0, cut + 1);
        }
    }
}
