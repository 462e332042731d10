// The import window prepared for its screenshot: an import of the demo world's old reports.
#pragma once

// When the folder OldReports lies beside the report-forms directory (as in the demo world),
// lists its old reports in the import window with the nested search, ticks them all and
// imports them for the first module, the closing message left unshown, so that the window,
// opened next, shows what an import leaves on screen. Does nothing without that folder.
void ImportDemoOldReportsForPicture();
