// TConfiguration: loading, saving and checking the link settings of a module.
#include "comm/link/configuration.h"

#include "comm/link/link_ini.h"
#include "comm/link/link_section.h"
#include "comm/link/new_link.h"
#include "comm/link/pin_code.h"
#include "platform/prompts.h"

void TConfiguration::LoadFromFile(const std::string& path) {
    // The old settings are dropped first, so a load that fails or finds no type never leaves them
    // in place.
    Clear();
    const TLinkIni ini(path);
    link_ = NewLink(ini.ReadLinkType(kLinkSection, "Type", ltUnknown));
    // When NewLink gives no link, no keys are read.
    if (link_)
        ReadLinkKeys(ini, *link_);
}

bool TConfiguration::TryLoadFromFile(const std::string& path) {
    try {
        // Only ELinkIni and EPinConvert are caught here; any other exception still reaches the
        // caller.
        LoadFromFile(path);
    } catch (const ELinkIni&) {
        return false;
    } catch (const EPinConvert&) {
        return false;
    }
    return link_ != nullptr;
}

bool TConfiguration::SaveToFile(const std::string& path) const {
    TLinkIni ini(path);
    // Any existing "Link" section is removed before the keys are written. The result is what
    // ini.Save reports.
    ini.EraseSectionsNamed(kLinkSection);
    if (link_) {
        ini.EraseSection(kLinkSection);
        WriteLinkKeys(ini, *link_);
    }
    return ini.Save();
}

bool TConfiguration::CheckIpSettings(Prompts& prompts) const {
    // Only TCP and UDP links are checked, and in this order: the IP address first, then the port.
    if (!dynamic_cast<const TTCPLink*>(link_.get()) && !dynamic_cast<const TUDPLink*>(link_.get()))
        return true;
    const auto* ip = static_cast<const TIPLink*>(link_.get());
    if (ip->IP.empty()) {
        prompts.Message("Velorm", "В настройках связи отсутствует IP-адрес");
        return false;
    }
    if (ip->Port <= 0) {
        prompts.Message("Velorm", "В настройках связи указан неверный номер TCP/UDP порта");
        return false;
    }
    return true;
}

bool TConfiguration::CheckIpSettings() const {
    return CheckIpSettings(CurrentPrompts());
}
