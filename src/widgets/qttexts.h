#pragma once
// Qt's own texts of the standard dialogs, in Russian for both programs' windows.

// Loads Qt's own Russian texts (buttons and captions of the standard dialogs and
// message boxes) when the system has them. Returns false when it has not; the
// standard dialogs then speak English, nothing else changes.
bool InstallRussianQtTexts();
