#pragma once
// Qt's own texts (the file, colour and message dialogs, the standard buttons: "Open", "Cancel",
// "Yes") in Russian, as the program's own texts are, whatever language the system is set to.

namespace widgets {

// Loads Qt's Russian translation (qtbase_ru) into the application and makes Russian the language
// of Qt's dates and numbers. Call once the application object exists. False where the
// translation is not installed: Qt's English texts stay.
bool installRussianQtTexts();

} // namespace widgets
