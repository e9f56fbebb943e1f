// The program entry in a browser page: the page is the screen and holds the one window.
// The page's script (site/index.html) shows what the program says in its live region and
// what follows once the window is closed.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#include "app/built_in_icon.h"
#include "app/focus_text.h"
#include "app/form1.h"
#include "app/page_files.h"
#include "app/page_speech.h"

namespace {

// The page's screen reader hears the control that takes the focus, with its description
// (GO's is the prompt; the plot's, its count once the act that moved the focus is done),
// and a dialog's control with the dialog as a whole (focus_text.h), as a desktop's hears
// them through the accessibility bridge. What the act itself has to say (a point added by
// the click that focused the plot) comes first and is not talked over, and while a dialog
// is open nothing outside it speaks over what the dialog says.
void SayFocusedControlSoon(QWidget* widget) {
    if (!widget) return;
    const unsigned before = PageSpeechCount();
    QTimer::singleShot(0, widget, [widget, before] {
        if (PageSpeechCount() != before || !widget->hasFocus()) return;
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isAncestorOf(widget)) return;
        const QString text = FocusText(*widget);
        if (text != LastSaidOnPage()) SayOnPage(text);
    });
}

TForm1* theWindow = nullptr;

// A file dropped on the page, handed over by the page's script (index.html) as its name and
// bytes: Qt 6.4 hands a page's drop to a widget as bare data without the file's name.
void ReadDroppedFile(const std::string& name, const emscripten::val& bytes) {
    if (!theWindow) return;
    QByteArray content(bytes["length"].as<qsizetype>(), Qt::Uninitialized);
    emscripten::val(emscripten::typed_memory_view(content.size(),
                                                  reinterpret_cast<unsigned char*>(content.data())))
        .call<void>("set", bytes);
    ReadHandedOverFile(*theWindow, QString::fromStdString(name), content);
}

EMSCRIPTEN_BINDINGS(trelmo_page) {
    emscripten::function("trelmoReadDroppedFile", &ReadDroppedFile);
}

void TellThePageTheProgramEnded() {
    const emscripten::val page = emscripten::val::global("window");
    if (page["trelmoEnded"].typeOf().as<std::string>() == "function") {
        page.call<void>("trelmoEnded");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The page's only Japanese face (canvas/gothic_families_web.cpp).
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/trelmo-pgothic.ttf"));
    QApplication::setWindowIcon(BuiltInIcon());
    QObject::connect(&application, &QApplication::focusChanged,
                     [](QWidget*, QWidget* now) { SayFocusedControlSoon(now); });
    QObject::connect(&application, &QGuiApplication::lastWindowClosed,
                     [] { TellThePageTheProgramEnded(); });
    // The window outlives main: the page's event loop goes on after exec has returned.
    theWindow = new TForm1;
    theWindow->show();
    return application.exec();
}
