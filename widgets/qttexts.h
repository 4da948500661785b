#pragma once
// Qt's own texts (the file, colour and message dialogs, the standard buttons: "Open", "Cancel",
// "Yes") in Russian, as the program's own texts are, whatever language the system is set to.

namespace widgets {

// Makes Russian the language of Qt's dates, numbers and sizes.
void useRussianLocale();

// Loads Qt's Russian translation (qtbase_ru) into the application, with the Russian locale. Call
// once the application object exists; nothing on the main window's first screen is Qt's own
// text, so the program loads it once that screen is painted. False where the translation is not
// installed: Qt's English texts stay.
bool installRussianQtTexts();

} // namespace widgets
