// The program entry in a browser page: the page is the screen and holds the one window.
// The page's script (site/index.html) shows what the program says in its live region and
// what follows once the window is closed.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QTimer>
#include <string>
#include <string_view>

#include "app/web/page_host.h"
#include "app/web/page_mirror.h"
#include "app/web/page_speech.h"
#include "app/window/built_in_icon.h"
#include "app/window/focus_text.h"
#include "app/window/form1.h"
#include "core/points_address.h"
#include "program/translation.h"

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
PageHost* thePage = nullptr;

// A file dropped on the page, handed over by the page's script (index.html) as its name and
// bytes, read as a file from the chooser is (page_files.h): Qt's own drop would hand the
// widget a copy in its memory file system that it removes once the drop event returns.
void ReadDroppedFile(const std::string& name, const emscripten::val& bytes) {
    if (!thePage) return;
    QByteArray content(bytes["length"].as<qsizetype>(), Qt::Uninitialized);
    emscripten::val(emscripten::typed_memory_view(content.size(),
                                                  reinterpret_cast<unsigned char*>(content.data())))
        .call<void>("set", bytes);
    thePage->ReadHandedOverFile(QString::fromStdString(name), content);
}

// A set in the page's address (its fragment, "#points=…"), read as Read reads a file: GO
// pressed for the pupil, then the set, as one step; a malformed one shows the error box and
// an empty plot. The page's script hands over a fragment that a person changed in the
// address bar, which the program reads unless it holds the set shown already.
void ReadAddress(const std::string& fragment) {
    if (!theWindow || theWindow->Reading()) return;
    const std::string_view set = std::string_view(fragment).substr(fragment.starts_with('#'));
    if (!set.starts_with("points=") || set == PointsFragment(PointsInUse(theWindow->Points()))) {
        return;
    }
    theWindow->ReadFile(BytesToRead(QStringLiteral("points"),
                                    QByteArray(set.data(), qsizetype(set.size())),
                                    PointFormat::Address));
}

EMSCRIPTEN_BINDINGS(trelmo_page) {
    emscripten::function("trelmoReadDroppedFile", &ReadDroppedFile);
    emscripten::function("trelmoReadAddress", &ReadAddress);
}

void TellThePageTheProgramEnded() {
    const emscripten::val page = emscripten::val::global("window");
    if (page["trelmoEnded"].typeOf().as<std::string>() == "function") {
        page.call<void>("trelmoEnded");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // No text is typed into the window, only keys pressed: without Qt's input method for the
    // page (a hidden text field that takes the focus), the window's canvas takes the keys.
    qputenv("QT_IM_MODULE", "none");
    QApplication application(argc, argv);
    // The browser's languages, in its order (Qt reads navigator.languages).
    InstallTrelmoTranslation(QLocale::system().uiLanguages());
    // The page's only Japanese face (canvas/gothic_families_web.cpp).
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/trelmo-pgothic.ttf"));
    QApplication::setWindowIcon(BuiltInIcon());
    QObject::connect(&application, &QApplication::focusChanged,
                     [](QWidget*, QWidget* now) { SayFocusedControlSoon(now); });
    QObject::connect(&application, &QGuiApplication::lastWindowClosed,
                     [] { TellThePageTheProgramEnded(); });
    // The window outlives main: the page's event loop goes on after exec has returned.
    // The address the page was opened with, before the window shows a set of its own there.
    const std::string opened = emscripten::val::global("location")["hash"].as<std::string>();
    auto page = std::make_unique<PageHost>();
    thePage = page.get();
    theWindow = new TForm1(std::move(page));
    MirrorInPage(*theWindow);
    // The page is the screen and the browser's tab shows the title: the window has no frame
    // of its own, so that GO gives the plot the whole page. It is shown as it is, not filling
    // the page: GO does that, as maximising does on a desktop.
    theWindow->setWindowFlag(Qt::FramelessWindowHint);
    theWindow->showNormal();
    // Qt activates the page's one window while it is being shown, before its controls are
    // visible, so none of them took the focus: the window's own focus widget (GO) takes it.
    theWindow->activateWindow();
    if (QWidget* start = theWindow->focusWidget()) start->setFocus(Qt::ActiveWindowFocusReason);
    QTimer::singleShot(0, theWindow, [opened] { ReadAddress(opened); });
    return application.exec();
}
