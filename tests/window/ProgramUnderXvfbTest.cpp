// The built program on an X server: it starts into its window, which reads
// off the screen as the start state, runs on the reader library that
// LD_LIBRARY_PATH puts in place of the one its RUNPATH names, and ends with
// status 0 when its window is asked to close, as the user's close box does.
#include <xcb/xcb.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Composition.h"

namespace {

template <class Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
XcbReply<Reply> own(Reply *reply) {
    return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sends WM_DELETE_WINDOW to every mapped top-level window of the process, as a
// window manager does when the user clicks the close box. False if it has none.
bool requestClose(qint64 pid) {
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) return false;
    const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t windowPid = internAtom(connection, "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    const auto tree =
        own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree) return false;
    int asked = 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        const auto owner = own(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, false, window, windowPid, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        const auto attributes = own(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr));
        if (!owner || xcb_get_property_value_length(owner.get()) != 4 || !attributes ||
            attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            *static_cast<const uint32_t *>(xcb_get_property_value(owner.get())) != pid)
            continue;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        ++asked;
    }
    xcb_flush(connection);
    return asked > 0;
}

// Inside, Front, Heel and Sole boxes, a rim, the banner and the gold rule.
const QList<QPoint> SamplePoints = {{220, 335}, {220, 740}, {1375, 335}, {1375, 740},
                                    {208, 390}, {600, 60},  {941, 984}};

QStringList mismatches(const QImage &screen) {
    QStringList problems;
    for (const QPoint &point : SamplePoints) {
        const QColor expected = composedPixel(startLayers(), point);
        if (!sameColour(screen.pixelColor(point), expected, 3))
            problems << QString("(%1, %2): %3 instead of %4")
                            .arg(point.x())
                            .arg(point.y())
                            .arg(screen.pixelColor(point).name(), expected.name());
    }
    return problems;
}

}  // namespace

class ProgramUnderXvfbTest : public QObject {
    Q_OBJECT

  private slots:
    void startsIntoItsWindowOnTheGivenReaderLibrary() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_LIBRARY_PATH", TAVIK_READER_DOUBLE_DIR);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(TAVIK_PROGRAM);
        QVERIFY(program.waitForStarted());

        QScreen *screen = QGuiApplication::primaryScreen();
        QImage shot;
        QStringList problems;
        const bool settled = QTest::qWaitFor(
            [&] {
                shot = screen->grabWindow(0).toImage();
                problems = mismatches(shot);
                return problems.isEmpty() || program.state() != QProcess::Running;
            },
            30000);
        shot.save(TAVIK_SCREENSHOT);
        QVERIFY2(settled && problems.isEmpty(), qPrintable(problems.join("\n")));

        QFile maps(QString("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains(TAVIK_READER_DOUBLE_DIR "/librr3036.so"));

        // Under the sanitizers the leak check runs at exit and sets the status.
        QVERIFY2(requestClose(program.processId()), "the program has no window to close");
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(ProgramUnderXvfbTest)
#include "ProgramUnderXvfbTest.moc"
