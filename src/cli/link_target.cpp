// What a module's link talks to, for messages about a controller that did not answer.
#include "cli/link_target.h"

#include "comm/link/configuration.h"
#include "comm/link/custom_link.h"
#include "output/table/result_codes.h"

// Returns "" for an empty file name, a file that fails to load or a configuration without a link.
// A network link gives its IP and port, a serial link the device mapped to its COM port, and any
// other link type "".
std::string LinkTarget(const std::string& linkFile, const ComPortMap& ports) {
    TConfiguration configuration;
    if (linkFile.empty() || !configuration.TryLoadFromFile(linkFile) || !configuration.Link())
        return "";
    const TCustomLink* link = configuration.Link();
    if (const auto* ip = dynamic_cast<const TIPLink*>(link))
        return ip->IP + ":" + std::to_string(ip->Port);
    if (const auto* serial = dynamic_cast<const TRSLink*>(link))
        return DeviceForCom(ports, serial->COM);
    return "";
}

std::string NoAnswerLine(int code, const std::string& linkFile, const ComPortMap& ports) {
    // Only these three result codes count as failing to reach the controller; any other code gives
    // "" even when the target is known.
    if (code != rrNoLink && code != rrNoAdapter && code != rrModuleNotFound)
        return "";
    const std::string target = LinkTarget(linkFile, ports);
    return target.empty() ? "" : "нет ответа от " + target;
}
