#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {
// A private session bus with a StatusNotifierItem host on it, as KDE Plasma, GNOME's extension
// and current panels provide, for the life of the object.
class NotifierSession {
public:
    NotifierSession() {
        fBus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        fBus.waitForReadyRead(10000);
        address = QString::fromUtf8(fBus.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        fHost.setProcessEnvironment(env);
        fHost.start(QStringLiteral(SNI_HOST));
        fHost.waitForReadyRead(10000);
        ready = fHost.readLine().trimmed() == "ready";
    }
    ~NotifierSession() {
        for (QProcess* p : {&fHost, &fBus}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished();
        }
    }
    // The bus name of the first icon that registered, once one has.
    QString item() {
        Desktop::waitUntil([&] {
            fHost.waitForReadyRead(200);
            fOutput += QString::fromUtf8(fHost.readAll());
            return fOutput.contains("item ");
        });
        const qsizetype at = fOutput.indexOf("item ");
        return at < 0 ? QString() : fOutput.mid(at + 5).section(u'\n', 0, 0).trimmed();
    }

    QString address;
    bool ready = false;

private:
    QProcess fBus, fHost;
    QString fOutput;
};

// The dbusmenu ids of the menu's entries, by label.
QHash<QString, int> menuEntries(QDBusInterface& menu) {
    QHash<QString, int> ids;
    const QDBusMessage reply = menu.call("GetLayout", 0, -1, QStringList());
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return ids;
    std::function<void(const QDBusArgument&)> walk = [&](const QDBusArgument& node) {
        int id = 0;
        QVariantMap properties;
        node.beginStructure();
        node >> id >> properties;
        node.beginArray();
        while (!node.atEnd()) {
            QDBusVariant child;
            node >> child;
            walk(child.variant().value<QDBusArgument>());
        }
        node.endArray();
        node.endStructure();
        ids.insert(properties.value("label").toString().remove(u'&'), id);
    };
    walk(reply.arguments().at(1).value<QDBusArgument>());
    return ids;
}
} // namespace

// Where the tray host draws the icon itself and reports only single activations: the icon
// registers, its menu works over the bus, and a click (an activation) shows a hidden clock.
TEST(StatusNotifier, TheIconRegistersItsMenuWorksAndAClickShowsTheClock) {
    NotifierSession session;
    ASSERT_TRUE(session.ready) << "no tray host on the private bus";
    PortableCopy copy;
    copy.setStartSkin(DefaultClock());
    QProcessEnvironment env;
    env.insert("DBUS_SESSION_BUS_ADDRESS", session.address);
    ClockProcess clock(copy, {}, env);
    const QString window = clock.waitForWindow();
    ASSERT_FALSE(window.isEmpty()) << clock.output().toStdString();
    const QString item = session.item();
    ASSERT_FALSE(item.isEmpty()) << "the icon did not register with the host";

    QDBusConnection bus = QDBusConnection::connectToBus(session.address, "status-notifier-test");
    QDBusInterface icon(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", bus);
    ASSERT_TRUE(icon.isValid()) << icon.lastError().message().toStdString();
    const QString menuPath = icon.property("Menu").value<QDBusObjectPath>().path();
    QDBusInterface menu(item, menuPath, "com.canonical.dbusmenu", bus);
    const QHash<QString, int> entries = menuEntries(menu);
    for (const char* label : {"Show", "Hide", "Options", "Exit"})
        EXPECT_TRUE(entries.contains(label)) << label;

    // "Hide" from the menu, then a single activation brings the clock back.
    menu.call("Event", entries.value("Hide"), QStringLiteral("clicked"),
              QVariant::fromValue(QDBusVariant(0)), 0u);
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(window); }))
        << "Hide in the menu did not hide the clock";
    icon.call("Activate", 10, 10);
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::isViewable(window); }))
        << "a click on the icon did not show the clock";
    QDBusConnection::disconnectFromBus("status-notifier-test");
}
