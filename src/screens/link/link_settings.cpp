// Showing stored link settings on the link page, and building and saving them from it.
#include "screens/link/link_settings.h"

#include <memory>
#include <stdexcept>

#include "comm/link/configuration.h"
#include "comm/serial/port_list.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "reports/hex_values.h"
#include "reports/report_keys.h"
#include "screens/link/number_text.h"

namespace {

constexpr const char* kNotSaved =
    "Параметры связи для этого модуля НЕ сохранены!\r\nЗаполните параметры связи и нажмите "
    "\"Сохранить изменения\"";

std::string TwoHex(long long value) {
    // Values outside 0..255 become "0", so 300 gives "0".
    return value < 0 || value > 255 ? "0" : HexDigits(static_cast<unsigned>(value), 2);
}

LinkSaveResult Failure(int state, const std::string& message, LinkField focus) {
    return {state, message, focus, ""};
}

// Hands link to config, saves it into file when one is given and remembers the port.
LinkSaveResult Finish(LinkPage& page, TConfiguration& config, std::unique_ptr<TCustomLink> link,
                      const std::string& file, const std::string& port) {
    // The repeat count falls back to 2 when the page's value is not usable.
    link->Repeats = CheckedRepeats(page, 2);
    LinkSaveResult result;
    // A time-out outside what the kind of link allows is stored as its least; the page shows
    // the stored one and the status says so.
    const std::string stored = std::to_string(link->Timeout);
    // link->Timeout has already passed CheckedTimeout, and the comparison uses trimmed text. For
    // example, with minimum 7, page "3" is stored as 7, noted, and shown as "7", while " 5 " with
    // a stored 5 gives no note.
    if (Trim(page.Timeout) != stored) {
        result.Note = "время ожидания (сек) " + Trim(page.Timeout) + " заменено на " + stored +
                      ", допустимое для этого вида связи";
        page.Timeout = stored;
    }
    // Ownership of the link passes to config here, so every read of link happens above.
    config.SetLink(std::move(link));
    // With no file, only config is updated. The port is remembered only when no save is needed or
    // the save succeeds.
    if (!file.empty() && !config.SaveToFile(file))
        return Failure(kLinkFileNotWritten, "Не удалось записать файл " + file, LinkField::None);
    RememberPort(page, page.Kind, port);
    return result;
}

std::unique_ptr<TModem> NewModem(LinkPage& page, bool gsm) {
    std::unique_ptr<TModem> modem;
    if (gsm)
        modem = std::make_unique<TGSMLink>();
    else
        modem = std::make_unique<THayesLink>();
    modem->PhoneNumb = page.Phone;
    // A modem time-out that is not a number leaves the link's own value.
    if (const auto timeout = DecimalNumber(page.ModemTimeout))
        modem->TimeoutModem = static_cast<int32_t>(*timeout);
    modem->ATstroka = page.InitString;
    // The page is forced to 9600 baud and stop-bit index 0 for modems, matching the disabled
    // controls.
    page.LineSpeed = kLineSpeed9600;
    page.StopBits = 0;
    return modem;
}

std::unique_ptr<TRSLink> NewSerialLink(LinkPage& page) {
    // Kinds map as 0 CAN, 2 RS-485, 3 ИРПС, GsmIndex-1 Hayes and GsmIndex GSM; everything else,
    // kind 1 included, becomes RS-232.
    if (page.Kind == 0)
        return std::make_unique<TCANbusLink>();
    if (page.Kind == 2)
        return std::make_unique<TRS485Link>();
    if (page.Kind == 3)
        return std::make_unique<TIRPSLink>();
    if (page.Kind == page.GsmIndex - 1) {
        auto modem = NewModem(page, false);
        // The cast holds because NewModem with false creates a THayesLink.
        auto& hayes = static_cast<THayesLink&>(*modem);
        hayes.NaborPT = page.Dialling != 0;
        hayes.ANSWER = page.HayesAnswer != 0;
        hayes.Sposob = 0;
        return modem;
    }
    if (page.Kind == page.GsmIndex) {
        auto modem = NewModem(page, true);
        auto& gsm = static_cast<TGSMLink&>(*modem);
        gsm.Pin = page.Pin;
        gsm.Sposob = page.GsmWay;
        // The extra adapter is stored only for GSM way 2, where a non-hex value gives 0; any other
        // way stores -1.
        gsm.NNum_dopAdapt =
            page.GsmWay == 2 ? static_cast<int32_t>(HexNumber(page.ExtraAdapter).value_or(0)) : -1;
        return modem;
    }
    return std::make_unique<TRS232Link>();
}

TExchangeProtocol ProtocolOfCrc(int crc) {
    // Crc index 1 gives CRC plus and 2 gives CRC; anything else is plain FT12. ShowLink applies
    // the inverse mapping.
    return crc == 1 ? epFT12CRCplus : crc == 2 ? epFT12CRC : epFT12;
}

}  // namespace

CommonSettings ReadCommonSettings(const std::string& linkFile, int networkNumber, int itemCount) {
    const IniFile ini(linkFile);
    CommonSettings s;
    const long long source = ini.ReadInteger(kSecCommon, kKeyVS, 0);
    // A source outside 0..itemCount-1 falls back to 0.
    s.Source = source < 0 || source >= itemCount ? 0 : static_cast<int>(source);
    const long long network = ReadHexKey(ini, kSecCommon, kKeySetn, networkNumber);
    // A network number above 255 is replaced by the default, and the result is written as two hex
    // digits, so Setn 1 gives "01".
    s.NetworkNumber = HexDigits(static_cast<unsigned>(network > 255 ? networkNumber : network), 2);
    s.FlashDir = ini.ReadString(kSecCommon, kKeyWayFlash, "");
    return s;
}

int KindOfLink(const LinkPage& page, const TCustomLink& link) {
    switch (link.Type) {
        case lt232:
            return 1;
        case lt485:
            return 2;
        case ltIrps:
            return 3;
        case ltCANbus:
            return 0;
        case ltHayes:
            return page.GsmIndex - 1;
        case ltGSM:
            return page.GsmIndex;
        default:
            break;
    }
    const auto* ip = dynamic_cast<const TIPLink*>(&link);
    // For IP links the kind is GsmIndex+1+TipAdEth, so with GsmIndex 5, TipAdEth 2 gives 8
    // (Obrin). A kind out of range, or a non-IP link of an unlisted type, gives GsmIndex+1.
    const int kind = page.GsmIndex + 1 + (ip ? ip->TipAdEth : 0);
    return kind > page.GsmIndex && kind <= page.LastKind() ? kind : page.GsmIndex + 1;
}

void ShowLink(LinkPage& page, const TCustomLink& link) {
    // TCP and UDP links first take the first IP kind; the IP branch below sets the precise kind
    // from TipAdEth and sets up the page again.
    page.Kind =
        link.Type == ltTCP || link.Type == ltUDP ? page.GsmIndex + 1 : KindOfLink(page, link);
    page.Crc = link.Protocol == epFT12CRC ? 2 : link.Protocol == epFT12CRCplus ? 1 : 0;
    // The one NNum fills the CAN, adapter and IP network fields alike.
    page.CanNumber = page.AdapterNumber = page.IpNetworkNumber = TwoHex(link.NNum);
    page.IpAdapter = link.NNum_dopAdapt < 0 ? "0" : HexDigits(link.NNum_dopAdapt, 2);
    // Setup runs before the link's own values are written, because it recalls a remembered port
    // and resets ways that must then be overridden.
    SetupLinkPage(page);
    page.Repeats = std::to_string(link.Repeats);
    page.Timeout = std::to_string(link.Timeout);
    if (const auto* ip = dynamic_cast<const TIPLink*>(&link)) {
        // Protocol index 0 (UDP) is used for a CAN-bus protocol or a UDP link; everything else is
        // index 1 (TCP).
        page.Protocol = link.Protocol == epCANbus || link.Type == ltUDP ? 0 : 1;
        page.Kind = KindOfLink(page, link);
        SetupLinkPage(page);
        SetIpOctets(page, ip->IP);
        page.Port = PortText(page, ip->Port);
        // A missing address or port only raises a maroon status; the link is still shown.
        if (ip->IP.empty() || ip->Port < 1) {
            page.Status = ip->IP.empty() ? "Не указан IP-адрес" : "Не указан номер TCP/UDP порта";
            page.StatusMaroon = true;
        }
        // A way outside 0..2 falls back to 0.
        ChooseIpWay(page, link.Sposob >= 0 && link.Sposob <= 2 ? link.Sposob : 0);
        return;
    }
    const auto* rs = dynamic_cast<const TRSLink*>(&link);
    if (!rs)
        return;
    page.Com = "COM" + std::to_string(rs->COM);
    if (page.Kind == 0) {
        // Speeds are matched as text, and an unmatched speed leaves the previous index.
        for (size_t i = 0; i < kCanSpeeds.size(); ++i)
            if (std::to_string(rs->Speed) == kCanSpeeds[i])
                page.CanSpeed = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < kLineSpeeds.size(); ++i)
        if (std::to_string(rs->Speed) == kLineSpeeds[i])
            page.LineSpeed = static_cast<int>(i);
    page.StopBits = rs->StopBits == sb20 ? 1 : 0;
    // The connection index is 2 - Sposob (Sposob 2 gives 0, Sposob 0 gives 2); SaveSerialLink
    // stores it back the same way.
    const int connection = 2 - link.Sposob;
    ChooseConnection(page, connection >= 0 && connection <= 2 ? connection : 0);
    if (const auto* modem = dynamic_cast<const TModem*>(&link)) {
        page.Phone = modem->PhoneNumb;
        page.InitString = modem->ATstroka;
        page.ModemTimeout = std::to_string(modem->TimeoutModem);
    }
    if (const auto* gsm = dynamic_cast<const TGSMLink*>(&link)) {
        page.Pin = page.PinRepeat = gsm->Pin;
        page.HasPin = !gsm->Pin.empty();
        // With a stored PIN, both fields are equal and non-empty, so PinsMatch is set.
        EditPins(page, gsm->Pin, gsm->Pin);
        ChooseGsmWay(page, link.Sposob >= 0 && link.Sposob <= 2 ? link.Sposob : 0);
        page.ExtraAdapter = link.NNum_dopAdapt < 0 ? "0" : HexDigits(link.NNum_dopAdapt, 2);
    }
    if (const auto* hayes = dynamic_cast<const THayesLink*>(&link)) {
        page.HayesAnswer = hayes->ANSWER ? 1 : 0;
        page.Dialling = hayes->NaborPT ? 1 : 0;
    }
}

void LoadLinkSettings(LinkPage& page, TConfiguration& config, const std::string& linkFile) {
    page.Status.clear();
    page.StatusMaroon = false;
    config.Clear();
    try {
        // Any std::exception from loading clears config and puts its text in a maroon status.
        config.LoadFromFile(linkFile);
    } catch (const std::exception& e) {
        config.Clear();
        page.Status = e.what();
        page.StatusMaroon = true;
        return;
    }
    if (!config.Link()) {
        page.Status = kNotSaved;
        page.StatusMaroon = true;
        return;
    }
    ShowLink(page, *config.Link());
}

LinkSaveResult SaveSerialLink(LinkPage& page, TConfiguration& config, const std::string& file) {
    int com = 0;
    // State 3 means no port was entered; any other non-zero state means the entry could not be
    // read.
    const int portState = ParsePortEntry(page.Com, com);
    if (portState == 3)
        return Failure(3, "Не указан номер порта", LinkField::ComPort);
    if (portState != 0)
        return Failure(4, "Номер порта указан неверно", LinkField::ComPort);
    long long adapter = -1;
    // The CAN number is required only for Can-Bus on its sub-page; otherwise the adapter number is
    // required when shown. If neither applies, NNum becomes -1.
    if (page.CanSubPage && page.Kind == 0) {
        const auto number = HexNumber(page.CanNumber);
        if (!number)
            return Failure(5, "Не указан номер компьютера на шине Can-Bus", LinkField::CanNumber);
        adapter = *number;
    } else if (page.AdapterNumberShown) {
        const auto number = HexNumber(Trim(page.AdapterNumber));
        if (!number)
            return Failure(6, "Не указан сетевой номер адаптера", LinkField::AdapterNumber);
        adapter = *number;
    }
    // A phone number is required only for modem kinds.
    if (page.Kind != 0 && page.ModemPanel && Trim(page.Phone).empty())
        return Failure(7, "Не указан номер телефона", LinkField::Phone);

    std::unique_ptr<TRSLink> link = NewSerialLink(page);
    link->NNum = static_cast<int32_t>(adapter);
    link->COM = com;
    link->Timeout = CheckedTimeout(page, 1);
    if (page.Kind == 0) {
        link->Protocol = epCANbus;
        // An unset speed index falls back to the first CAN speed, or to 9600 on the line.
        link->Speed = std::stoi(kCanSpeeds[page.CanSpeed < 0 ? 0 : page.CanSpeed]);
    } else {
        link->Protocol = ProtocolOfCrc(page.Crc);
        link->Speed = std::stoi(kLineSpeeds[page.LineSpeed < 0 ? kLineSpeed9600 : page.LineSpeed]);
        link->StopBits = page.StopBits == 1 ? sb20 : sb10;
        if (page.Kind == 1) {
            // For RS-232, Sposob is 2 - Connection, and any non-zero way raises the minimum
            // time-out to 3.
            link->Sposob = 2 - page.Connection;
            link->Timeout = CheckedTimeout(page, link->Sposob != 0 ? 3 : 1);
        } else if (page.IsModemKind(page.Kind)) {
            // Modem kinds need a time-out of at least 7 seconds.
            link->Timeout = CheckedTimeout(page, 7);
        }
    }
    return Finish(page, config, std::move(link), file, std::to_string(com));
}

LinkSaveResult SaveIPLink(LinkPage& page, TConfiguration& config, const std::string& file) {
    std::string address;
    for (int n = 0; n < 4; ++n) {
        const std::string octet = Trim(page.Octets[n]);
        // An empty octet fails with state 10..13 and focus on Octet1..Octet4; content beyond
        // trimming is not checked.
        if (octet.empty())
            return Failure(10 + n, "Ошибка задания IP адреса",
                           static_cast<LinkField>(static_cast<int>(LinkField::Octet1) + n));
        address += (n ? "." : "") + octet;
    }
    const auto port = PortNumber(page);
    if (!port)
        return Failure(8, "Не указан номер порта", LinkField::Port);
    long long network = -1;
    if (page.IpNetworkShown) {
        const auto number = HexNumber(page.IpNetworkNumber);
        if (!number)
            return Failure(9, page.IpNetworkLabel + " не указан", LinkField::IpNetworkNumber);
        network = *number;
    }
    long long second = -1;
    if (page.IpAdapterShown) {
        const auto number = HexNumber(page.IpAdapter);
        if (!number)
            return Failure(9, std::string(kIpAdapterLabel) + " не указан", LinkField::IpAdapter);
        second = *number;
    }
    // tipAdEth is 0, 1 or 2 for kinds 6, 7 and 8 when GsmIndex is 5.
    const int tipAdEth = page.Kind - page.GsmIndex - 1;
    std::unique_ptr<TIPLink> link;
    if (page.Protocol == 1)
        link = std::make_unique<TTCPLink>(tipAdEth);
    else
        link = std::make_unique<TUDPLink>(tipAdEth);
    const bool obrin = page.Kind == page.LastKind();
    link->Protocol = obrin ? epCANbus : epFT12;
    link->IP = address;
    link->Port = static_cast<int32_t>(*port);
    link->TipAdEth = tipAdEth;
    link->NNum = static_cast<int32_t>(network);
    link->NNum_dopAdapt = static_cast<int32_t>(second);
    // The minimum time-out is 1 for Obrin, 3 for Lorn4 (GsmIndex+1) and 7 otherwise.
    link->Timeout = CheckedTimeout(page, obrin ? 1 : page.Kind == page.GsmIndex + 1 ? 3 : 7);
    // Obrin always stores way 0, whatever the page's IP way.
    link->Sposob = obrin ? 0 : page.IpWay;
    return Finish(page, config, std::move(link), file, address);
}

LinkSaveResult SaveLink(LinkPage& page, TConfiguration& config, const std::string& file) {
    return page.IpPage ? SaveIPLink(page, config, file) : SaveSerialLink(page, config, file);
}

void RememberModuleLink(LinkPage& page, TConfiguration& config, const std::string& linkFile) {
    config.Clear();
    try {
        // Load errors are swallowed here; a file without a link leaves the port memory untouched.
        config.LoadFromFile(linkFile);
    } catch (const std::exception&) {
        config.Clear();
    }
    const TCustomLink* link = config.Link();
    if (!link)
        return;
    // The kind comes straight from KindOfLink; TCP and UDP are not first forced to GsmIndex+1 as
    // they are in ShowLink.
    const int kind = KindOfLink(page, *link);
    if (const auto* ip = dynamic_cast<const TIPLink*>(link))
        RememberPort(page, kind, ip->IP);
    else if (const auto* rs = dynamic_cast<const TRSLink*>(link))
        RememberPort(page, kind, std::to_string(rs->COM));
}
