// The link-settings page: which controls each kind shows, the click rules, the checks of a
// save, and link files written and read back through the configuration object.
#include <gtest/gtest.h>

#include "comm/link/configuration.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "screens/link/link_page.h"
#include "screens/link/link_settings.h"
#include "support/temp_dir.h"

namespace {

// Every test starts from here: one COM port entry, a reset page, then the kind. Defaults therefore
// come from ResetLinkPage followed by ChooseKind. The single "COM2 - ttyS1" entry is why the CAN
// save expects COM 2 and the read-back expects "COM2".
LinkPage PageOfKind(int kind) {
    LinkPage page;
    page.ComPorts = {"COM2 - ttyS1"};
    // The reset comes before ChooseKind so the kind's rules are applied to a page in its default
    // state rather than to whatever the struct held.
    ResetLinkPage(page);
    ChooseKind(page, kind);
    return page;
}

// Each row is a kind and the panels it must show, checked right after PageOfKind with no clicks.
TEST(LinkPage, KindsShowTheirControls) {
    struct Case {
        int kind;
        bool ip, can, modem, hayes, gsm, connection, stopBitsEnabled;
        std::string networkLabel;
    };
    // Kinds 6, 7 and 8 are the IP kinds. Their rows carry the expected caption of the
    // network-number field; the serial-side flags in those rows are never compared.
    const Case cases[] = {
        {0, false, true, false, false, false, false, true, ""},
        {1, false, false, false, false, false, true, true, ""},
        {2, false, false, false, false, false, false, true, ""},
        {4, false, false, true, true, false, false, false, ""},
        {5, false, false, true, false, true, false, false, ""},
        {6, true, false, false, false, false, false, true,
         "Сетевой номер  контроллера Lorn4 (Hex)"},
        {7, true, false, false, false, false, false, true,
         "Сетевой номер  контроллера Lorn5 (Hex)"},
        {8, true, false, false, false, false, false, true, "Сетевой номер  адаптера Obrin (Hex)"},
    };
    for (const Case& c : cases) {
        const LinkPage page = PageOfKind(c.kind);
        // GsmIndex stays 5 whatever kind is chosen, the same number as the GSM kind in the table.
        EXPECT_EQ(page.GsmIndex, 5);
        EXPECT_EQ(page.IpPage, c.ip) << c.kind;
        EXPECT_EQ(page.PageCaption, kLinkKindTexts[c.kind]);
        EXPECT_EQ(page.ModemNote, c.modem) << c.kind;
        // For IP kinds only the network label and the protocol selector are checked, and then the
        // loop moves on. The protocol is shown for kinds 6 and 7 and hidden for kind 8.
        if (c.ip) {
            EXPECT_EQ(page.IpNetworkLabel, c.networkLabel);
            EXPECT_EQ(page.ProtocolShown, c.kind != 8);
            continue;
        }
        // Only serial kinds reach this point. For example, kind 4 shows the modem and Hayes panels
        // and disables stop bits, while kind 1 alone shows the connection choice.
        EXPECT_EQ(page.CanSubPage, c.can) << c.kind;
        EXPECT_EQ(page.ModemPanel, c.modem) << c.kind;
        EXPECT_EQ(page.HayesPanel, c.hayes) << c.kind;
        EXPECT_EQ(page.GsmPanel, c.gsm) << c.kind;
        EXPECT_EQ(page.ConnectionShown, c.connection) << c.kind;
        EXPECT_EQ(page.StopBitsEnabled, c.stopBitsEnabled) << c.kind;
    }
}

// Each click handler changes visibility or clears state right away, without waiting for a save.
TEST(LinkPage, ClickRules) {
    LinkPage page = PageOfKind(1);
    page.Status = "old";
    // Connection 2 hides the adapter number and clears any old status text; connection 1 brings
    // the adapter number back.
    ChooseConnection(page, 2);
    EXPECT_FALSE(page.AdapterNumberShown);
    EXPECT_EQ(page.Status, "");
    ChooseConnection(page, 1);
    EXPECT_TRUE(page.AdapterNumberShown);

    page = PageOfKind(6);
    // IP way 1 hides both the network and the adapter fields. Way 2 shows the adapter field on
    // kind 6 and the network field on kind 7.
    ChooseIpWay(page, 1);
    EXPECT_FALSE(page.IpNetworkShown);
    EXPECT_FALSE(page.IpAdapterShown);
    ChooseIpWay(page, 2);
    EXPECT_TRUE(page.IpAdapterShown);
    page = PageOfKind(7);
    ChooseIpWay(page, 2);
    EXPECT_TRUE(page.IpNetworkShown);

    page = PageOfKind(5);
    ChooseGsmWay(page, 2);
    EXPECT_TRUE(page.ExtraAdapterShown);
    CheckPin(page, true);
    // Equal PINs set PinsMatch. A different non-empty repeat sets PinsDiffer. An empty repeat sets
    // neither flag, so a mismatch is reported only once something has been typed in the repeat
    // field.
    const std::tuple<std::string, std::string, bool, bool> pins[] = {
        {"1234", "1234", true, false}, {"1234", "1235", false, true}, {"1234", "", false, false}};
    for (const auto& [pin, repeat, match, differ] : pins) {
        EditPins(page, pin, repeat);
        EXPECT_EQ(page.PinsMatch, match) << pin << repeat;
        EXPECT_EQ(page.PinsDiffer, differ) << pin << repeat;
    }
    // Unchecking the PIN option wipes both PIN fields and the mismatch flag, so a hidden PIN
    // cannot be saved.
    CheckPin(page, false);
    EXPECT_EQ(page.Pin, "");
    EXPECT_EQ(page.PinRepeat, "");
    EXPECT_FALSE(page.PinsDiffer);
}

// The rows give what is kept from a typed init string. "+CSQ" and "CSQ" both become "AT+CSQ", "
// ATZ " is trimmed to "ATZ", and "X" and "" are kept unchanged.
TEST(LinkPage, InitialisationStringAndKeyFilters) {
    const std::pair<std::string, std::string> strings[] = {
        {"+CSQ", "AT+CSQ"}, {"CSQ", "AT+CSQ"}, {" ATZ ", "ATZ"}, {"X", "X"}, {"", ""}};
    for (const auto& [typed, kept] : strings)
        EXPECT_EQ(InitStringRule(typed), kept) << typed;

    // FilterKey returns the character to insert, or nullopt to drop the key. Hex upper-cases 'a',
    // passes space, and drops 'g' and carriage return. Decimal passes digits and carriage return
    // and drops letters. Octet passes backspace and drops '.'.
    const std::tuple<KeyFilter, char, std::optional<char>> keys[] = {
        {KeyFilter::Hex, 'a', 'A'},
        {KeyFilter::Hex, 'F', 'F'},
        {KeyFilter::Hex, ' ', ' '},
        {KeyFilter::Hex, 'g', std::nullopt},
        {KeyFilter::Hex, '\r', std::nullopt},
        {KeyFilter::Decimal, '7', '7'},
        {KeyFilter::Decimal, 'A', std::nullopt},
        {KeyFilter::Decimal, '\r', '\r'},
        {KeyFilter::Octet, '\b', '\b'},
        {KeyFilter::Octet, '.', std::nullopt},
    };
    for (const auto& [filter, key, kept] : keys)
        EXPECT_EQ(FilterKey(filter, key), kept) << static_cast<int>(filter) << key;
}

// Kind 6 defaults to port "51960", which in hex is "CAF8" (0xCAF8 = 51960). The field's maximum
// length follows the base: 5 in decimal, 4 in hex.
TEST(LinkPage, PortSwitchesBetweenDecimalAndHexadecimal) {
    LinkPage page = PageOfKind(6);
    EXPECT_EQ(page.Port, "51960");
    EXPECT_EQ(PortMaxLength(page), 5);
    TogglePortBase(page, true);
    EXPECT_EQ(page.Port, "CAF8");
    EXPECT_EQ(PortMaxLength(page), 4);
    TogglePortBase(page, false);
    EXPECT_EQ(page.Port, "51960");
    // A value that is not a number is left as typed when the base is toggled, and PortTag ends at
    // 0.
    page.Port = "x";
    TogglePortBase(page, true);
    EXPECT_EQ(page.Port, "x");
    EXPECT_EQ(page.PortTag, 0);
}

// Ports are remembered per kind. After switching away and back, kind 1 shows "COM4" again, even
// though "COM9" was typed while kind 2 was active.
TEST(LinkPage, RememberedPortsAndAddresses) {
    LinkPage page = PageOfKind(1);
    RememberPort(page, 1, "4");
    ChooseKind(page, 2);
    page.Com = "COM9";
    ChooseKind(page, 1);
    EXPECT_EQ(page.Com, "COM4");

    const std::tuple<std::string, std::string, std::string> addresses[] = {
        {"*", "10.0.0.5", "10.0.0.5"},
        {"10.0.0.5", "10.0.0.5", "10.0.0.5."},
        {"10.0.0.5", "11.0.0.5", "11."},
        {"10.0.0.5", "10.0.7.1", "10.0.7."},
    };
    for (const auto& [stored, address, kept] : addresses) {
        page.LastPortByKind[6] = stored;
        RememberPort(page, 6, address);
        EXPECT_EQ(page.LastPortByKind[6], kept) << stored << " " << address;
    }
    // Choosing the IP kind splits the remembered prefix into octets and leaves the unfilled ones
    // empty. SetIpOctets also accepts spaces as separators.
    page.LastPortByKind[6] = "10.0.7.";
    ChooseKind(page, 6);
    EXPECT_EQ(page.Octets, (std::array<std::string, 4>{"10", "0", "7", ""}));
    SetIpOctets(page, "192 168 1 2");
    EXPECT_EQ(page.Octets, (std::array<std::string, 4>{"192", "168", "1", "2"}));
}

// One save of the page: the kind, what is typed, and what the built settings must hold.
struct SaveCase {
    // Shown through SCOPED_TRACE, so a failing check names its case.
    std::string name;
    int kind;
    // Runs on a page that already has the case's kind, before SaveLink builds the settings.
    std::function<void(LinkPage&)> fill;
    // Receives the link object built into the configuration; casts to the concrete link type where
    // a kind-specific field is checked.
    std::function<void(const TCustomLink&)> check;
};

// The checks show values adjusted on save, not just copied. For example, in network mode a typed
// time-out of 1 is saved as 3, and on kind 6 a time-out of 12 becomes 3 and 0 repeats become 2.
TEST(LinkPage, SavedSettingsFollowTheKindRules) {
    const SaveCase cases[] = {
        {"RS-232 single device", 1,
         [](LinkPage& p) {
             ChooseConnection(p, 2);
             p.Timeout = "1";
         },
         [](const TCustomLink& l) {
             EXPECT_EQ(l.Type, lt232);
             // A single device gets NNum -1 and Sposob 0, since no adapter number applies.
             EXPECT_EQ(l.NNum, -1);
             EXPECT_EQ(l.Sposob, 0);
             EXPECT_EQ(l.Timeout, 1);
         }},
        {"RS-232 network", 1,
         [](LinkPage& p) {
             ChooseConnection(p, 1);
             p.AdapterNumber = "1F";
             p.Timeout = "1";
         },
         [](const TCustomLink& l) {
             // The adapter number is read as hex: "1F" gives 31. Connection 1 saves Sposob 1.
             EXPECT_EQ(l.NNum, 0x1F);
             EXPECT_EQ(l.Sposob, 1);
             EXPECT_EQ(l.Timeout, 3);
         }},
        {"GSM", 5,
         [](LinkPage& p) {
             p.Phone = "+79990001122";
             p.LineSpeed = 6;
             p.StopBits = 1;
             p.Timeout = "2";
         },
         [](const TCustomLink& l) {
             const auto& gsm = dynamic_cast<const TGSMLink&>(l);
             // List indexes become values: line-speed index 6 gives 9600 and stop-bits index 1
             // gives sb10. NNum_dopAdapt is -1 because no GSM way with an extra adapter was
             // chosen.
             EXPECT_EQ(gsm.Speed, 9600);
             EXPECT_EQ(gsm.StopBits, sb10);
             EXPECT_EQ(gsm.Timeout, 7);
             EXPECT_EQ(gsm.NNum_dopAdapt, -1);
         }},
        {"Obrin", 8,
         [](LinkPage& p) {
             SetIpOctets(p, "10.1.2.3");
             p.IpNetworkNumber = "2";
             p.Timeout = "1";
         },
         [](const TCustomLink& l) {
             // Kind 8 is saved as UDP with the CAN-bus protocol, and the typed network number "2"
             // goes to TipAdEth.
             EXPECT_EQ(l.Type, ltUDP);
             EXPECT_EQ(l.Protocol, epCANbus);
             EXPECT_EQ(dynamic_cast<const TIPLink&>(l).TipAdEth, 2);
             EXPECT_EQ(l.Sposob, 0);
             EXPECT_EQ(l.Timeout, 1);
         }},
        {"time-out 12, repeats 0", 6,
         [](LinkPage& p) {
             SetIpOctets(p, "10.1.2.3");
             p.Timeout = "12";
             p.Repeats = "0";
             p.Protocol = 1;
         },
         [](const TCustomLink& l) {
             // Protocol 1 on kind 6 is saved as TCP, and the port keeps kDefaultPort because it
             // was never edited.
             EXPECT_EQ(l.Type, ltTCP);
             EXPECT_EQ(l.Timeout, 3);
             EXPECT_EQ(l.Repeats, 2);
             EXPECT_EQ(dynamic_cast<const TIPLink&>(l).Port, kDefaultPort);
         }},
        {"CAN", 0,
         [](LinkPage& p) {
             p.CanNumber = "A";
             p.CanSpeed = 2;
         },
         [](const TCustomLink& l) {
             // The CAN number "A" is hex, giving NNum 10. Speed index 2 gives 100. COM 2 comes
             // from the one port entry set up in PageOfKind.
             EXPECT_EQ(l.Protocol, epCANbus);
             EXPECT_EQ(dynamic_cast<const TRSLink&>(l).Speed, 100);
             EXPECT_EQ(dynamic_cast<const TRSLink&>(l).COM, 2);
             EXPECT_EQ(l.NNum, 10);
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkPage page = PageOfKind(c.kind);
        c.fill(page);
        TConfiguration config;
        // An empty file name is passed; these cases check only the link object that SaveLink puts
        // into config.
        const LinkSaveResult result = SaveLink(page, config, "");
        ASSERT_TRUE(result.Ok()) << result.Message;
        ASSERT_NE(config.Link(), nullptr);
        c.check(*config.Link());
    }
}

// Each failed check returns a state code, a message and the field to focus. It leaves config
// without a link and the file without a Link section.
TEST(LinkPage, FailedChecksNameTheFieldAndKeepTheSettings) {
    struct Case {
        int kind;
        std::function<void(LinkPage&)> fill;
        int state;
        std::string message;
        LinkField focus;
    };
    // Rows cover a non-hex adapter "Z" reported as not given, a blank phone " " counted as
    // missing, and "10.1..3" failing on its empty third octet. Both IP network and IP adapter
    // failures use state 9, with a message built from the field's label.
    const Case cases[] = {
        {1, [](LinkPage& p) { p.Com = ""; }, 3, "Не указан номер порта", LinkField::ComPort},
        {1, [](LinkPage& p) { p.Com = "порт"; }, 4, "Номер порта указан неверно",
         LinkField::ComPort},
        {0, [](LinkPage& p) { p.CanNumber = ""; }, 5, "Не указан номер компьютера на шине Can-Bus",
         LinkField::CanNumber},
        {2, [](LinkPage& p) { p.AdapterNumber = "Z"; }, 6, "Не указан сетевой номер адаптера",
         LinkField::AdapterNumber},
        {4, [](LinkPage& p) { p.Phone = " "; }, 7, "Не указан номер телефона", LinkField::Phone},
        {6, [](LinkPage& p) { SetIpOctets(p, "10.1..3"); }, 12, "Ошибка задания IP адреса",
         LinkField::Octet3},
        {6,
         [](LinkPage& p) {
             SetIpOctets(p, "10.1.2.3");
             p.Port = "";
         },
         8, "Не указан номер порта", LinkField::Port},
        {7,
         [](LinkPage& p) {
             SetIpOctets(p, "10.1.2.3");
             p.IpNetworkNumber = "";
         },
         9, "Сетевой номер  контроллера Lorn5 (Hex) не указан", LinkField::IpNetworkNumber},
        {7,
         [](LinkPage& p) {
             SetIpOctets(p, "10.1.2.3");
             ChooseIpWay(p, 2);
             p.IpAdapter = "";
         },
         9, std::string(kIpAdapterLabel) + " не указан", LinkField::IpAdapter},
    };
    TempDir dir;
    // The file already has a Common section, so the Link-section check shows that a failed save
    // writes nothing at all.
    const std::string file = dir.WriteFile("m.ini", "[Common]\nVS=0\n");
    for (const Case& c : cases) {
        LinkPage page = PageOfKind(c.kind);
        c.fill(page);
        TConfiguration config;
        const LinkSaveResult result = SaveLink(page, config, file);
        EXPECT_EQ(result.State, c.state) << c.message;
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.Focus, c.focus) << c.message;
        EXPECT_EQ(config.Link(), nullptr);
        EXPECT_FALSE(IniFile(file).SectionExists("Link"));
    }
}

// Each fill is saved to a file and then loaded onto a fresh page. The Common key Zn written
// beforehand must survive every save.
TEST(LinkPage, SavedFilesReadBackOntoThePage) {
    TempDir dir;
    const std::string file = dir.WriteFile("m.ini", "[Common]\nVS=0\nZn=1234\n");
    const std::function<void(LinkPage&)> fills[] = {
        [](LinkPage& p) {
            ChooseKind(p, 1);
            ChooseConnection(p, 1);
            p.AdapterNumber = "0C";
            p.LineSpeed = 4;
            p.StopBits = 1;
            p.Crc = 2;
            p.Timeout = "4";
            p.Repeats = "3";
        },
        [](LinkPage& p) {
            ChooseKind(p, 5);
            p.Phone = "89001234567";
            p.InitString = "AT+CSQ";
            p.ModemTimeout = "60";
            CheckPin(p, true);
            EditPins(p, "1111", "1111");
            ChooseGsmWay(p, 2);
            p.ExtraAdapter = "1A";
        },
        [](LinkPage& p) {
            ChooseKind(p, 4);
            p.Phone = "5551234";
            p.HayesAnswer = 1;
            p.Dialling = 1;
        },
        [](LinkPage& p) {
            ChooseKind(p, 7);
            SetIpOctets(p, "192.168.10.20");
            p.Port = "4001";
            p.Protocol = 1;
            ChooseIpWay(p, 2);
            p.IpNetworkNumber = "3";
            p.IpAdapter = "7";
        },
    };
    for (const auto& fill : fills) {
        // Every round starts from kind 0; each fill chooses its own kind first.
        LinkPage saved = PageOfKind(0);
        fill(saved);
        TConfiguration config;
        const LinkSaveResult result = SaveLink(saved, config, file);
        ASSERT_TRUE(result.Ok()) << result.Message;
        EXPECT_EQ(IniFile(file).ReadString("Common", "Zn", ""), "1234");

        LinkPage shown = PageOfKind(0);
        TConfiguration loaded;
        LoadLinkSettings(shown, loaded, file);
        SCOPED_TRACE(shown.PageCaption);
        EXPECT_EQ(shown.Status, "");
        EXPECT_EQ(shown.Kind, saved.Kind);
        // Time-out and repeats are compared with the saved link object, not with the typed text,
        // because the save may adjust them.
        EXPECT_EQ(shown.Timeout, std::to_string(config.Link()->Timeout));
        EXPECT_EQ(shown.Repeats, std::to_string(config.Link()->Repeats));
        if (saved.IpPage) {
            EXPECT_EQ(shown.Octets, saved.Octets);
            EXPECT_EQ(shown.Port, saved.Port);
            EXPECT_EQ(shown.Protocol, saved.Protocol);
            EXPECT_EQ(shown.IpWay, saved.IpWay);
            // The network number and adapter come back as two hex digits, so the typed "3" and "7"
            // read back as "03" and "07".
            EXPECT_EQ(shown.IpNetworkNumber, "03");
            EXPECT_EQ(shown.IpAdapter, "07");
            continue;
        }
        // Serial kinds read back "COM2" as the port, the one entry the page lists.
        EXPECT_EQ(shown.Com, "COM2");
        EXPECT_EQ(shown.LineSpeed, saved.LineSpeed);
        EXPECT_EQ(shown.StopBits, saved.StopBits);
        EXPECT_EQ(shown.Crc, saved.Crc);
        // Only kind 1 has the connection choice, so only there is it compared.
        if (saved.Kind == 1) {
            EXPECT_EQ(shown.Connection, saved.Connection);
        }
        EXPECT_EQ(shown.Phone, saved.Phone);
        EXPECT_EQ(shown.InitString, saved.InitString);
        EXPECT_EQ(shown.Pin, saved.Pin);
        EXPECT_EQ(shown.HasPin, saved.HasPin);
        EXPECT_EQ(shown.GsmWay, saved.GsmWay);
        EXPECT_EQ(shown.HayesAnswer, saved.HayesAnswer);
        EXPECT_EQ(shown.Dialling, saved.Dialling);
    }
}

// A file with no link settings leaves the page as it was: kind 2 and the typed adapter number
// stay. A maroon status asks the user to fill in and save.
TEST(LinkPage, FilesWithoutSettingsSayTheyAreNotSaved) {
    TempDir dir;
    LinkPage page = PageOfKind(2);
    page.AdapterNumber = "3";
    TConfiguration config;
    LoadLinkSettings(page, config, dir.WriteFile("m.ini", "[Common]\nVS=0\n"));
    EXPECT_EQ(page.Status,
              "Параметры связи для этого модуля НЕ сохранены!\r\nЗаполните параметры связи и "
              "нажмите \"Сохранить изменения\"");
    EXPECT_TRUE(page.StatusMaroon);
    EXPECT_EQ(page.Kind, 2);
    EXPECT_EQ(page.AdapterNumber, "3");

    // A Link section of type ltNothing is treated like no settings: status in maroon and no link
    // object.
    LoadLinkSettings(page, config, dir.WriteFile("u.ini", "[Link]\nType=ltNothing\n"));
    EXPECT_TRUE(page.StatusMaroon);
    EXPECT_NE(page.Status, "");
    EXPECT_EQ(config.Link(), nullptr);

    // A UDP link with an empty IP is refused on load with the IP-address message.
    LoadLinkSettings(page, config, dir.WriteFile("ip.ini", "[Link]\nType=ltUDP\nIP=\nPort=5\n"));
    EXPECT_EQ(page.Status, "Не указан IP-адрес");
}

// Rows are file text, expected source, network number and flash directory. VS 1 is accepted, while
// 5 and -1 fall back to 0. Setn "zz" and "100" are not accepted, so the default 7 is shown as
// "07". An empty file gives all defaults.
TEST(LinkPage, CommonSectionOfTheModuleLinkFile) {
    TempDir dir;
    const std::tuple<std::string, int, std::string, std::string> cases[] = {
        {"[Common]\nVS=1\nSetn=1F\nWayFlash=/f\n", 1, "1F", "/f"},
        {"[Common]\nVS=5\nSetn=zz\n", 0, "07", ""},
        {"[Common]\nVS=-1\nSetn=100\n", 0, "07", ""},
        {"", 0, "07", ""},
    };
    for (const auto& [text, source, network, flash] : cases) {
        const CommonSettings s = ReadCommonSettings(dir.WriteFile("m.ini", text), 7, 2);
        EXPECT_EQ(s.Source, source) << text;
        EXPECT_EQ(s.NetworkNumber, network) << text;
        EXPECT_EQ(s.FlashDir, flash) << text;
    }
}

}  // namespace
