// Between the link-settings page and the module link file: showing stored settings on the page,
// and building, checking and saving the settings the page shows.
#pragma once

#include <string>

#include "screens/link/link_page.h"

class TConfiguration;
class TCustomLink;

// The outcome of a save: state 0 on success; otherwise the message and the field to focus.
struct LinkSaveResult {
    int State = 0;
    std::string Message;
    LinkField Focus = LinkField::None;
    // Set when the time-out typed could not be kept and another was stored: says which.
    std::string Note;
    bool Ok() const { return State == 0; }
};

// Returned when the settings were built but the file could not be written.
inline constexpr int kLinkFileNotWritten = 20;

// The module's Common section as the link window shows it.
struct CommonSettings {
    int Source = 0;             // VS; 0 when absent or not below itemCount
    std::string NetworkNumber;  // Setn as two hexadecimal digits, or the queue's number
    std::string FlashDir;       // WayFlash
};
CommonSettings ReadCommonSettings(const std::string& linkFile, int networkNumber, int itemCount);

// Loads the Link section of linkFile into config and shows it on the page. Without settings
// (or with settings the file cannot give) the page keeps its values and Label11 says in maroon
// that the module's link settings are not saved (or why the file cannot be read).
void LoadLinkSettings(LinkPage& page, TConfiguration& config, const std::string& linkFile);
// Shows link settings on the page (the kind, the numbers, the line or network parameters).
void ShowLink(LinkPage& page, const TCustomLink& link);

// Builds the settings of a serial kind from the page and hands them to config; with a file
// also saves them there. Validation failures leave config and the file unchanged.
LinkSaveResult SaveSerialLink(LinkPage& page, TConfiguration& config, const std::string& file);
// The same for the IP kinds.
LinkSaveResult SaveIPLink(LinkPage& page, TConfiguration& config, const std::string& file);
// SaveIPLink on the IP page, else SaveSerialLink.
LinkSaveResult SaveLink(LinkPage& page, TConfiguration& config, const std::string& file);

// Records the kind and port (or address) of a module's stored link in LastPortByKind.
void RememberModuleLink(LinkPage& page, TConfiguration& config, const std::string& linkFile);

// The kind index of stored settings.
int KindOfLink(const LinkPage& page, const TCustomLink& link);
