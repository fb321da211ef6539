/*
 * Runs the label screen and its state against a fake device service and checks the messages that
 * cross the socket. On opening, the screen connects and asks for designs and printers with a 601
 * message; the answer fills the lists and selects the first entries, and printing then sends a 600
 * job. That is why the tests wait for the lists before printing and expect two messages
 * afterwards. The socket is global and outlives the screen, so `cleanup` has to close it between
 * tests.
 */
#include "BarkodYazdirPage.h"
#include "FakeDeviceService.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QWebSocket>

namespace {

// The device setting's host and port, then the path the channel adds after them.
const QString yol = QStringLiteral("/d:3420/tupBarkod");

// Gives an empty list when no snack bar is up, so a waiting check can call it repeatedly until one
// appears.
QStringList snackMetni()
{
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

QString listeCevabi(const QVariantList &tasarimlar, const QStringList &yazicilar)
{
    return QString::fromUtf8(KavJson::yaz(QVariantMap {
        { "ISLEM", 601 }, { "YAZICI_TASARIMLARI", tasarimlar }, { "YAZICI_LISTESI", QVariant(yazicilar) } }));
}

// The screen identifies a design by its FullPath: the tests compare `secilenTasarim` and the job's
// TASARIM with `tam`, not with `ad`.
QVariantMap tasarim(const char *tam, const char *ad)
{
    return { { "FullPath", L(tam) }, { "OriginalPath", L(ad) } };
}

} // namespace

// The label screen over the label printer's channel of the device service.
class BarkodYazdirTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<OrviaOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_servis;

    // Messages stand in order of arrival, so the list request comes first and `last()` is the job
    // once two have come.
    QList<QVariantMap> gelenler() const
    {
        QList<QVariantMap> l;
        for (const auto &m : m_servis->mesajlarYolu(yol))
            l << KavJson::parse(m.metin.toUtf8()).toMap();
        return l;
    }

private Q_SLOTS:
    // The expected titles and messages are Turkish texts, so the language file must be loaded
    // before any test runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<OrviaOrtami>();
        m_servis = std::make_unique<FakeDeviceService>();
        // The setting ends in /d so that the :3420 the channel appends becomes part of the path
        // and not a port. The connection then reaches the fake's own port, under the path in
        // `yol`.
        Static::ayarlarJson().insert(
            QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"), QStringLiteral("127.0.0.1:%1/d").arg(m_servis->port()));
    }
    void cleanup()
    {
        // The global pointer is cleared before the abort, since aborting can emit signals at once
        // and their handlers should not find the dying socket through it. deleteLater leaves the
        // object alive until such handlers have returned.
        if (QWebSocket *s = tupBarkodKanali()) {
            tupBarkodKanali() = nullptr;
            s->abort();
            s->deleteLater();
        }
        Static::ayarlarJson().remove(QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"));
        m_servis.reset();
        m_o.reset();
    }

    void baslik_data()
    {
        QTest::addColumn<QVariant>("kart");
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("kart") << QVariant(QVariantMap { { "ID", 4 }, { "TUP_STOK_ADI", "OKSİJEN" }, { "SERI_NO", "S4" } })
                              << QVariant() << L("OKSİJEN - S4");
        // Without an item name the title falls back to the text for a new record, though the card
        // has an ID.
        QTest::newRow("adsiz kart") << QVariant(QVariantMap { { "ID", 4 }, { "SERI_NO", "S4" } }) << QVariant()
                                    << L("Yeni kayıt - S4");
        QTest::newRow("liste") << QVariant()
                               << QVariant(QVariantList { QVariantMap { { "SERI_NO", "s1" } },
                                      QVariantMap { { "SERI_NO", "s2" } }, QVariantMap { { "SERI_NO", "s3" } } })
                               << L("s1,s2,s3");
        QTest::newRow("hicbiri") << QVariant() << QVariant() << QString();
    }
    void baslik()
    {
        QFETCH(QVariant, kart);
        QFETCH(QVariant, liste);
        QFETCH(QString, baslik);
        // An invalid variant stands for an absent argument, which differs from an empty card or
        // list.
        BarkodYazdirPageState s(kart.isValid() ? std::optional(kart.toMap()) : std::nullopt,
            liste.isValid() ? std::optional(liste.toList()) : std::nullopt);
        // The state is used without a page here, so title and message are checked with no socket
        // open.
        s.baslikAyarla();
        QCOMPARE(s.baslik, baslik);
        // Checked as raw text because parsing into a QVariantMap sorts the keys and would hide
        // their order. The pattern also fixes the starting count at 1.
        const QByteArray m = s.yazdirmaMesaji();
        // the fields in the order the service reads them
        QVERIFY(QRegularExpression(L("^\\{\"ISLEM\":600,\"ID\":-?\\d+,\"TASARIM\":.*,\"MIKTAR\":1,\"YAZICI\":.*,\"TUP_LISTESI\":"))
                    .match(QString::fromUtf8(m))
                    .hasMatch());
        const QVariantMap j = KavJson::parse(m).toMap();
        // A job without a single card carries -1 as its ID, both for a list and when neither was
        // given.
        QCOMPARE(j.value("ID").toLongLong(), kart.isValid() ? qint64(4) : qint64(-1));
        QCOMPARE(j.value("TUP_LISTESI").toList().size(), liste.toList().size());
    }

    // A list of designs without printers keeps the body empty, and printing still sends
    // the first design with no printer.
    void yaziciYok()
    {
        // Answers by the kind of request: a message containing 601 gets the lists, and the print
        // job gets the 600 that sets off the success message.
        m_servis->cevapla(yol, [](const QString &m) -> QStringList {
            if (m.contains("601"))
                return { listeCevabi({ tasarim("C:/t/etiket.lbl", "etiket"), tasarim("C:/t/b.lbl", "b") }, {}) };
            return { QStringLiteral("{\"ISLEM\":600}") };
        });
        BarkodYazdirPage sayfa(QVariantMap { { "ID", 4 }, { "SERI_NO", "S4" } }, std::nullopt);
        QTRY_COMPARE(sayfa.state().tasarimlar.size(), 2);
        QCOMPARE(sayfa.state().secilenTasarim, QString("C:/t/etiket.lbl"));
        // Two designs are not enough to show the body: with no printer in the answer it stays on
        // the empty page, although a design is already selected.
        QVERIFY(!sayfa.state().tasarimGoster());
        QCOMPARE(sayfa.findChild<QStackedWidget *>()->currentWidget()->objectName(), QString("tasarimYok"));
        QCOMPARE(sayfa.findChild<QLabel *>("tasarimYok")->text(), L("Barkod tasarımı bulunamadı"));
        sayfa.state().barkodYazdir();
        QTRY_COMPARE(gelenler().size(), 2);
        const QVariantMap is = gelenler().last();
        QCOMPARE(is.value("ISLEM").toLongLong(), qint64(600));
        QCOMPARE(is.value("TASARIM").toString(), QString("C:/t/etiket.lbl"));
        QCOMPARE(is.value("YAZICI").toString(), QString());
        QCOMPARE(is.value("ID").toLongLong(), qint64(4));
        // Waiting for the text first also ensures that a snack bar exists when its duration is
        // read on the next line.
        QTRY_VERIFY(snackMetni().contains(L("Yazıcıya gönderildi. Çıktıyı kontrol ediniz.")));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 4000);
    }

    void listeYazdirma()
    {
        // The job is left unanswered, as this test looks only at what is sent.
        m_servis->cevapla(yol, [](const QString &m) -> QStringList {
            if (m.contains("601"))
                return { listeCevabi({ tasarim("A", "a") }, { "Zebra", "Argox" }) };
            return {};
        });
        // The first entry has an ID of its own, yet the job must still carry -1: an entry's ID is
        // not taken as the job's.
        const QVariantList liste { QVariantMap { { "SERI_NO", "s1" }, { "ID", 1 } }, QVariantMap { { "SERI_NO", "s2" } },
            QVariantMap { { "SERI_NO", "s3" } } };
        BarkodYazdirPage sayfa(std::nullopt, liste);
        QTRY_VERIFY(sayfa.state().tasarimGoster());
        QCOMPARE(sayfa.state().secilenYazici, QString("Zebra"));
        sayfa.state().miktar = 3;
        sayfa.state().barkodYazdir();
        QTRY_COMPARE(gelenler().size(), 2);
        const QVariantMap is = gelenler().last();
        QCOMPARE(is.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(is.value("MIKTAR").toLongLong(), qint64(3));
        QCOMPARE(is.value("YAZICI").toString(), QString("Zebra"));
        QCOMPARE(is.value("TUP_LISTESI").toList(), liste);
        // a second list answer starts from its own first entries
        m_servis->gonder(yol, listeCevabi({ tasarim("B", "b") }, { "Argox" }));
        // Both selections have to move, from A to B and from Zebra to Argox. Argox was in the
        // first answer too, so this shows that the choice is made anew from the new list.
        QTRY_COMPARE(sayfa.state().secilenTasarim, QString("B"));
        QCOMPARE(sayfa.state().secilenYazici, QString("Argox"));
    }

    // "Miktar" is a whole count of at least one label: a refused key leaves the count as
    // it stood, and the job carries the count the field shows.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("a count") << "3" << 3;
        QTest::newRow("a letter after") << "3a" << 3;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("a sign") << "-2" << 2;
        // Ends at 2, neither rounded up to 3 nor run together as 25.
        QTest::newRow("a fraction") << "2,5" << 2;
        // The first four digits stand and the last key is refused, so the result is 1200 and not a
        // value cut down to the maximum.
        QTest::newRow("past the most") << "12000" << 1200;
        // An empty field falls back to the least count once it is confirmed.
        QTest::newRow("emptied") << "" << 1;
    }
    void miktarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(int, beklenen);
        m_servis->cevapla(yol, [](const QString &m) -> QStringList {
            if (m.contains("601"))
                return { listeCevabi({ tasarim("A", "a") }, { "Zebra" }) };
            return {};
        });
        BarkodYazdirPage sayfa(QVariantMap { { "ID", 4 }, { "SERI_NO", "S4" } }, std::nullopt);
        QTRY_VERIFY(sayfa.state().tasarimGoster());
        QLineEdit *alan = sayfa.findChild<QWidget *>("miktarAlani")->findChild<QLineEdit *>();
        QVERIFY(alan);
        // Empties the field first, as typed digits would otherwise join the count already there.
        // In the last row this is the whole input, since no keys follow.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Backspace);
        QTest::keyClicks(alan, yazilan);
        QTest::keyClick(alan, Qt::Key_Return);
        // Comparing with an optional makes text that cannot be read as a number fail too, instead
        // of passing as some default.
        QCOMPARE(Ortak::sayiGirdisi(alan->text()), std::optional<double>(beklenen));
        sayfa.state().barkodYazdir();
        QTRY_COMPARE(gelenler().size(), 2);
        QCOMPARE(gelenler().last().value("MIKTAR").toLongLong(), qint64(beklenen));
    }

    // Opening again closes the channel the last screen left, then opens its own.
    void eskiKanalKapanir()
    {
        // Opens the channel without a screen, standing in for one left by an earlier screen.
        KavWebSocket().wsConnectTupBarkodu();
        // A QPointer, because the old socket may be deleted while the test still asks about it; it
        // then turns null.
        QPointer<QWebSocket> eski = tupBarkodKanali();
        QTRY_COMPARE(m_servis->baglantilar.size(), 1);
        // The old channel must really be open before the screen is built, or its closing would
        // prove nothing.
        QTRY_COMPARE(eski->state(), QAbstractSocket::ConnectedState);
        BarkodYazdirPage sayfa(QVariantMap { { "ID", 4 }, { "SERI_NO", "S4" } }, std::nullopt);
        QVERIFY(tupBarkodKanali() != eski);
        // A deleted socket and one that is merely disconnected both count as closed.
        QTRY_VERIFY(!eski || eski->state() == QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(m_servis->baglantilar.size(), 2);
    }

    // A screen closed before the answer shows nothing for it.
    void kapandiktanSonra()
    {
        // Created on the heap so that it can be destroyed in the middle of the test, while its
        // channel is still open.
        auto *sayfa = new BarkodYazdirPage(QVariantMap { { "ID", 4 }, { "SERI_NO", "S4" } }, std::nullopt);
        // The request's arrival shows that the connection stands, so the message sent later has a
        // way to get through.
        QTRY_COMPARE(gelenler().size(), 1);
        delete sayfa;
        m_servis->gonder(yol, QStringLiteral("{\"ISLEM\":600}"));
        // That something does not appear cannot be waited for with a condition, so the event loop
        // runs for a fixed time in which the message can arrive.
        QTest::qWait(100);
        QVERIFY(!snackMetni().contains(L("Yazıcıya gönderildi. Çıktıyı kontrol ediniz.")));
        // Closing the screen leaves the channel in place, so the absence of a snack bar is not due
        // to a closed socket.
        QVERIFY(tupBarkodKanali());
    }
};

KAV_TEST(BarkodYazdirTest)
#include "tst_BarkodYazdirTest.moc"
