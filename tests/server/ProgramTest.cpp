#include "ServerFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

namespace ServerTest {

namespace {

constexpr int DeadlineMs = 20000;

QString Program(const char* szName)
{
    return qEnvironmentVariable("PRODUCT_BINARY_DIR") + QStringLiteral("/bin/") + QLatin1String(szName);
}

/// A program that ends with the test.
struct Process
{
    Process(const char* szName, const QStringList& listArguments)
    {
        TestSupport::EnsureApplication();
        process.start(Program(szName), listArguments);
        process.waitForStarted(DeadlineMs);
    }
    ~Process()
    {
        process.kill();
        process.waitForFinished(DeadlineMs);
    }
    QString ReadLine()
    {
        while (!process.canReadLine() && process.waitForReadyRead(DeadlineMs)) { }
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    int WaitForExit()
    {
        process.waitForFinished(DeadlineMs);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString LastMessage()
    {
        const auto lines = process.readAllStandardError().trimmed().split('\n');
        return QJsonDocument::fromJson(lines.last()).object().value(QStringLiteral("message")).toString();
    }
    QProcess process;
};

class ProgramTest : public testing::Test
{
protected:
    QStringList Arguments(const QStringList& listMore = {}) const
    {
        return QStringList{QStringLiteral("--data-dir"), folder.path(), QStringLiteral("--listen"),
                   QStringLiteral("127.0.0.1:0"), QStringLiteral("--probe-interval"), QStringLiteral("0")}
        + listMore;
    }
    static QUrl UrlOf(Process& process)
    {
        const QString sLine = process.ReadLine();
        EXPECT_TRUE(sLine.startsWith(QLatin1String("listening on http://127.0.0.1:"))) << sLine.toStdString();
        return QUrl(sLine.mid(int(qstrlen("listening on "))));
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(ProgramTest, AConfirmedChangeOutlivesAKilledServer)
{
    std::string sCode;
    {
        Process server("platformd", Arguments());
        ApiClient client(UrlOf(server));
        ASSERT_EQ(client.Call<wire::SetUp>({"Lantern-42"}).nCode, 0);
        ASSERT_EQ(client.SignIn("system", "Lantern-42").nCode, 0);
        GroupLogical::Organization_t organization;
        organization.sParentCode = "001";
        organization.sName = "Kept";
        sCode = client.Get<wire::AddOrganization>(organization).sCode;
        server.process.kill();
        server.process.waitForFinished(DeadlineMs);
    }
    Process server("platformd", Arguments());
    ApiClient client(UrlOf(server));
    ASSERT_EQ(client.SignIn("system", "Lantern-42").nCode, 0);
    EXPECT_EQ(client.Get<wire::QueryOrganizations>().vecOrganizations.back().sCode, sCode);
}

TEST_F(ProgramTest, TheServerEndsCleanlyBySignalAndWithItsParent)
{
    for (const bool bSignal : {true, false}) {
        Process server("platformd", Arguments({QStringLiteral("--exit-with-parent")}));
        UrlOf(server);
        if (bSignal)
            server.process.terminate();
        else
            server.process.closeWriteChannel();
        EXPECT_EQ(server.WaitForExit(), 0) << bSignal;
    }
}

TEST_F(ProgramTest, ThePasswordIsTakenFromTheStandardInput)
{
    for (const auto& [szPassword, nExit] : {std::pair("weak\n", 9), std::pair("Lantern-42\n", 0)}) {
        Process setter("platformd", Arguments({QStringLiteral("--set-password")}));
        setter.process.write(szPassword);
        setter.process.closeWriteChannel();
        EXPECT_EQ(setter.WaitForExit(), nExit);
        EXPECT_FALSE(setter.process.readAllStandardError().contains("Lantern"));
    }
    Process server("platformd", Arguments());
    ApiClient client(UrlOf(server));
    EXPECT_EQ(client.SignIn("system", "Lantern-42").nCode, 0);
}

TEST_F(ProgramTest, AStartThatCannotBeSaysWhyInItsLastRecord)
{
    QTcpServer taken;
    TestSupport::EnsureApplication();
    taken.listen(QHostAddress::LocalHost);
    QFile file(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database, not a certificate and not a folder");
    file.close();
    Process seeded("platformd", Arguments({QStringLiteral("--seed-devices"), QStringLiteral("50")}));
    UrlOf(seeded);
    struct Case
    {
        QStringList listArguments;
        int nExit;
        const char* szPart;
    };
    const std::vector<Case> vecCases{
        {{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(taken.serverPort())}, 3, "taken"},
        {{QStringLiteral("--listen"), QStringLiteral("here")}, 2, "--listen"},
        {{QStringLiteral("--no-such-option")}, 2, "no-such-option"},
        {{QStringLiteral("--database"), file.fileName()}, 4, "cannot be"},
        {{QStringLiteral("--database"), QStringLiteral("postgresql://u:secret@127.0.0.1:1/d")}, 4,
            "cannot be opened"},
        {{QStringLiteral("--tls-cert"), file.fileName(), QStringLiteral("--tls-key"), file.fileName()}, 6,
            "certificate"},
        {{QStringLiteral("--data-dir"), file.fileName()}, 7, "data folder"},
        {{QStringLiteral("--seed-demo")}, 8, "empty"},
    };
    for (const Case& c : vecCases) {
        Process server("platformd", Arguments(c.listArguments));
        EXPECT_EQ(server.WaitForExit(), c.nExit) << c.listArguments.join(QLatin1Char(' ')).toStdString();
        const std::string sMessage = server.LastMessage().toStdString();
        EXPECT_THAT(sMessage, testing::HasSubstr(c.szPart));
        EXPECT_THAT(sMessage, testing::Not(testing::HasSubstr("secret")));
    }
}

TEST_F(ProgramTest, SimulatedDevicesListenOnLoopbackOnly)
{
    const auto write = [this](const QByteArray& text) {
        QFile file(folder.filePath(QStringLiteral("devices.json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return QStringList{
            QStringLiteral("--exit-with-parent"), QStringLiteral("--devices"), file.fileName()};
    };
    Process open("fielddevice", write(R"({"devices":[{"address":"10.0.0.1","port":18001,"listen":true}]})"));
    EXPECT_EQ(open.WaitForExit(), 2);
    Process devices("fielddevice",
        write(R"({"devices":[{"address":"127.99.0.1","port":18999,"listen":true},)"
              R"({"address":"127.99.0.2","port":18999,"listen":false}]})"));
    EXPECT_EQ(devices.ReadLine().toStdString(), "ready 1");
    devices.process.closeWriteChannel();
    EXPECT_EQ(devices.WaitForExit(), 0);
}

} // namespace ServerTest
