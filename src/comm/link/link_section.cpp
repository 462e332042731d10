// Reading and writing the keys of the "Link" section for each link class.
#include "comm/link/link_section.h"

#include <algorithm>

#include "comm/link/pin_code.h"

namespace {

// A short name for the section that every key below is read from and written to.
constexpr const char* S = kLinkSection;

void ReadSerialKeys(const TLinkIni& ini, TRSLink& rs) {
    // Each of these keys defaults to the field's current value, so a missing key keeps what the
    // link object already holds.
    rs.COM = ini.ReadInt32(S, "COM", rs.COM);
    rs.Speed = ini.ReadInt32(S, "Speed", rs.Speed);
    // The CAN-bus adapter always runs with one stop bit, whatever the file says.
    if (!dynamic_cast<TCANbusLink*>(&rs))
        rs.StopBits = ini.ReadStopBits(S, "StopBits", rs.StopBits);
    // The extra keys are chosen by dynamic_cast on the link's class. A class matching several of
    // these casts gets every matching group.
    if (auto* irps = dynamic_cast<TIRPSLink*>(&rs))
        irps->IrpsProv = ini.ReadInt32(S, "IrpsProv", -1);
    if (auto* wend = dynamic_cast<TWend15Link*>(&rs)) {
        wend->WendProv = ini.ReadInt32(S, "WendProv", -1);
        const int32_t channel = ini.ReadInt32(S, "Channel", 0);
        // A channel outside 0..255 is read as 0: 300 gives 0.
        wend->Channel = channel >= 0 && channel <= 255 ? static_cast<uint8_t>(channel) : 0;
    }
    if (auto* modem = dynamic_cast<TModem*>(&rs)) {
        modem->PhoneNumb = ini.ReadString(S, "PhoneNumb", "");
        modem->ATstroka = ini.ReadString(S, "ATstroka", "");
        // A missing TimeoutModem key reads as 60.
        modem->TimeoutModem = ini.ReadInt32(S, "TimeoutModem", 60);
    }
    if (auto* hayes = dynamic_cast<THayesLink*>(&rs)) {
        hayes->ANSWER = ini.ReadBool(S, "ANSWER", false);
        hayes->NaborPT = ini.ReadBool(S, "NaborPT", false);
    }
    if (auto* gsm = dynamic_cast<TGSMLink*>(&rs))
        gsm->Pin = DecodePin(ini.ReadString(S, "smth", ""));
}

void ReadIpKeys(const TLinkIni& ini, TIPLink& ip) {
    ip.IP = ini.ReadString(S, "IP", ip.IP);
    ip.Port = ini.ReadInt32(S, "Port", ip.Port);
    ip.TipAdEth = ini.ReadInt32(S, "TipAdEth", 0);
}

void WriteSerialKeys(TLinkIni& ini, const TRSLink& rs) {
    ini.WriteInteger(S, "COM", rs.COM);
    ini.WriteInteger(S, "Speed", rs.Speed);
    // StopBits is written for every serial link, the CAN-bus link included, although reading skips
    // it for that link.
    ini.WriteStopBits(S, "StopBits", rs.StopBits);
    if (const auto* irps = dynamic_cast<const TIRPSLink*>(&rs))
        ini.WriteInteger(S, "IrpsProv", irps->IrpsProv);
    if (const auto* wend = dynamic_cast<const TWend15Link*>(&rs)) {
        ini.WriteInteger(S, "WendProv", wend->WendProv);
        ini.WriteInteger(S, "Channel", wend->Channel);
    }
    if (const auto* modem = dynamic_cast<const TModem*>(&rs)) {
        ini.WriteString(S, "PhoneNumb", modem->PhoneNumb);
        ini.WriteString(S, "ATstroka", modem->ATstroka);
        ini.WriteInteger(S, "TimeoutModem", modem->TimeoutModem);
    }
    if (const auto* hayes = dynamic_cast<const THayesLink*>(&rs)) {
        ini.WriteBool(S, "ANSWER", hayes->ANSWER);
        ini.WriteBool(S, "NaborPT", hayes->NaborPT);
    }
    if (const auto* gsm = dynamic_cast<const TGSMLink*>(&rs))
        ini.WriteString(S, "smth", EncodePin(gsm->Pin));
}

void WriteIpKeys(TLinkIni& ini, const TIPLink& ip) {
    ini.WriteString(S, "IP", ip.IP);
    // Port is written with WriteHexInteger at width 4, as NNum is at width 2.
    ini.WriteHexInteger(S, "Port", 4, ip.Port);
    ini.WriteInteger(S, "TipAdEth", ip.TipAdEth);
}

}  // namespace

void ReadLinkKeys(const TLinkIni& ini, TCustomLink& link) {
    link.NNum = ini.ReadInt32(S, "NNum", link.NNum);
    // Only an upper bound is applied: a Timeout of 30 in the file is read as 10, while a negative
    // value passes unchanged.
    link.Repeats = std::min(ini.ReadInt32(S, "Repeats", link.Repeats), kMaxLinkRepeats);
    link.Timeout = std::min(ini.ReadInt32(S, "Timeout", link.Timeout), kMaxLinkTimeout);
    link.Protocol = ini.ReadExchangeProtocol(S, "Protocol", link.Protocol);
    // Sposob and NNum_dopAdapt fall back to 0 and -1, not to the current field values.
    link.Sposob = ini.ReadInt32(S, "Sposob", 0);
    link.NNum_dopAdapt = ini.ReadInt32(S, "NNum_dopAdapt", -1);
    // The serial and IP groups are tested separately, so each applies whenever the link's class
    // matches it.
    if (auto* rs = dynamic_cast<TRSLink*>(&link))
        ReadSerialKeys(ini, *rs);
    if (auto* ip = dynamic_cast<TIPLink*>(&link))
        ReadIpKeys(ini, *ip);
}

void WriteLinkKeys(TLinkIni& ini, const TCustomLink& link) {
    ini.WriteLinkType(S, "Type", link.Type);
    // The common keys are written first and then the class groups, in the same order in which
    // ReadLinkKeys reads them.
    ini.WriteHexInteger(S, "NNum", 2, link.NNum);
    ini.WriteInteger(S, "Repeats", link.Repeats);
    ini.WriteInteger(S, "Timeout", link.Timeout);
    ini.WriteExchangeProtocol(S, "Protocol", link.Protocol);
    ini.WriteInteger(S, "Sposob", link.Sposob);
    ini.WriteInteger(S, "NNum_dopAdapt", link.NNum_dopAdapt);
    if (const auto* rs = dynamic_cast<const TRSLink*>(&link))
        WriteSerialKeys(ini, *rs);
    if (const auto* ip = dynamic_cast<const TIPLink*>(&link))
        WriteIpKeys(ini, *ip);
}
