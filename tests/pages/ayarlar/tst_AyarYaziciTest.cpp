/*
 * Checks the printer settings page from stored data to widgets and back: which designs a box
 * offers, how a choice or a typed service address reaches Static::ayarlarJson(), how the designer
 * request travels over the printer link, and how a download replaces the stored designs. The tests
 * seed the design table and the settings map first and construct the page or its state afterwards,
 * because the page reads them while it opens. Results are read from the settings map, the table,
 * the fake services' records and the recorded dialogs.
 */
#include "AyarTestOrtami.h"
#include "AyarYaziciPage.h"
#include "AyarYaziciPageState.h"
#include "BaseRepository.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwDropdownButtonFormField.h"
#include "KwLtBaslik.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWebSocket>

namespace {

// The name is derived from the ID, so tasarim(3, "SFT") is called "T3"; the caption and download
// tests look for such names. SPEC_FIELD1 holds the kind that decides which boxes offer the design.
QVariantMap tasarim(qint64 id, const QString &tur)
{
    return { { "ID", id }, { "NAME", QStringLiteral("T%1").arg(id) }, { "SPEC_FIELD1", tur } };
}

// The whole list is stored as one JSON text in a single row with PK_ID 1, not as one row per
// design.
void tasarimlariSakla(const QVariantList &l)
{
    BaseRepository("M_PRINT_DESIGN").bulkInsert({ { { "PK_ID", 1 }, { "DESIGN_JSON", QString::fromUtf8(KavJson::yaz(l)) } } });
}

// One design of kind "-1" and one of each of three kinds. A box whose kind has no design here,
// such as the dispatch note, is left with ID 1 alone.
const QVariantList dortTasarim { tasarim(1, "-1"), tasarim(2, "FT"), tasarim(3, "SFT"), tasarim(4, "TMT") };

// Keeps the order of the list, so comparing the result checks the order as well as the members.
QList<qint64> kimlikler(const QVariantList &l)
{
    QList<qint64> k;
    for (const QVariant &v : l)
        k << v.toMap().value("ID").toLongLong();
    return k;
}

// The boxes carry their settings key as object name, so the key alone finds both the stored value
// and the widget.
QString altBaslik(AyarYaziciPage &sayfa, const QString &anahtar)
{
    return sayfa.findChild<KwSelectBox *>(anahtar)->altBaslikEtiketi()->text();
}

// Emits the tap signal itself instead of sending a mouse event, so the page need not be shown or
// laid out.
void tasarimciyaDokun(AyarYaziciPage &sayfa)
{
    emit sayfa.findChild<KwLtBaslik *>("raporTasarimcisi")->findChild<KwTiklanabilir *>()->tiklandi();
}

} // namespace

class AyarYaziciTest : public QObject
{
    Q_OBJECT
private:
    // Qt Test calls init() and cleanup() around every data row, so no two rows share an
    // environment.
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    // Must come before the tests, which compare labels with texts from Static::getLangData.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(3); }
    void cleanup() { m_ortam.reset(); }

    // Each box offers the designs of its kind and those of kind "-1"; quotations and
    // transfers offer the invoice designs.
    void kutularinTasarimlari_data()
    {
        QTest::addColumn<QString>("anahtar");
        // Expected IDs in the order of dortTasarim.
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("invoice") << "PRINT_DESIGN_FT" << QList<qint64> { 1, 2 };
        QTest::newRow("quotation for me") << "PRINT_DESIGN_TTB" << QList<qint64> { 1, 2 };
        QTest::newRow("quotation for the customer") << "PRINT_DESIGN_TTM" << QList<qint64> { 1, 2 };
        QTest::newRow("transfer") << "PRINT_DESIGN_DT" << QList<qint64> { 1, 2 };
        QTest::newRow("order") << "PRINT_DESIGN_SFT" << QList<qint64> { 1, 3 };
        QTest::newRow("dispatch note") << "PRINT_DESIGN_IT" << QList<qint64> { 1 };
        QTest::newRow("collection") << "PRINT_DESIGN_TMT" << QList<qint64> { 1, 4 };
        QTest::newRow("cylinder note") << "PRINT_DESIGN_MTM" << QList<qint64> { 1 };
    }
    // Goes from the settings key through kutular() to the box's tur and then to the list, so the
    // mapping of key to kind is tested together with the filter. No page is built, hence the
    // explicit call that loads the designs.
    void kutularinTasarimlari()
    {
        QFETCH(QString, anahtar);
        QFETCH(QList<qint64>, beklenen);
        tasarimlariSakla(dortTasarim);
        AyarYaziciPageState state;
        state.yaziciTasarimlariGetir();
        const auto &kutular = AyarYaziciPageState::kutular();
        const auto it = std::find_if(kutular.begin(), kutular.end(), [&](const auto &k) { return k.anahtar == anahtar; });
        // Stops here on an unknown key, since the next line dereferences the iterator.
        QVERIFY(it != kutular.end());
        QCOMPARE(kimlikler(state.liste(it->tur)), beklenen);
    }

    // A stored ID without a matching design shows the "seciniz" text, both with an empty table and
    // with a table that holds only IDs 1 to 4. Opening the page must not clean up that ID: the 9
    // is still stored at the end.
    void bosTabloVeBilinmeyenTasarim()
    {
        Static::ayarlarJson().insert("PRINT_DESIGN_FT", qint64(9));
        {
            // This page is gone before the designs are stored; the second page below then loads
            // the filled table.
            AyarYaziciPage sayfa;
            for (const auto &k : AyarYaziciPageState::kutular()) {
                QVERIFY(sayfa.state().liste(k.tur).isEmpty());
                QCOMPARE(altBaslik(sayfa, k.anahtar), Static::getLangData("seciniz"));
            }
        }
        tasarimlariSakla(dortTasarim);
        Static::ayarlarJson().insert("PRINT_DESIGN_SFT", qint64(3));
        AyarYaziciPage sayfa;
        QCOMPARE(altBaslik(sayfa, "PRINT_DESIGN_FT"), Static::getLangData("seciniz"));
        QCOMPARE(altBaslik(sayfa, "PRINT_DESIGN_SFT"), QStringLiteral("T3"));
        QCOMPARE(Static::ayarlarJson().value("PRINT_DESIGN_FT").toLongLong(), 9);
    }

    // A choice writes the option's ID as a whole number, a switch its state.
    void secimlerYazilir()
    {
        AyarYaziciPage sayfa;
        QComboBox *tur = sayfa.findChild<KwDropdownButtonFormField *>("PRINTER_TYPE")->kutu();
        // The option's data is the text "2", while the value expected in the settings is the
        // number 2.
        const int i = tur->findData(QStringLiteral("2"));
        QVERIFY(i >= 0);
        tur->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user.
        emit tur->activated(i);
        QCOMPARE(Static::ayarlarJson().value("PRINTER_TYPE"), QVariant(qint64(2)));
        // QVariant compares numbers of different types by value, so the comparison above would
        // also pass for an int; the type is checked on its own.
        QCOMPARE(Static::ayarlarJson().value("PRINTER_TYPE").typeId(), QMetaType::LongLong);
        auto *soru = sayfa.findChild<QCheckBox *>("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR");
        QVERIFY(!soru->isChecked());
        soru->click();
        QCOMPARE(Static::ayarlarJson().value("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR"), QVariant(true));
    }

    // Typing stores the address, and emptying the field afterwards leaves the last stored address
    // in force instead of writing an empty one.
    void servisAdresi()
    {
        AyarYaziciPage sayfa;
        auto *alan = sayfa.findChild<QLineEdit *>("yaziciServisAdresi");
        // the field keeps its caption while it holds an address
        auto *baslik = sayfa.findChild<QLabel *>("yaziciServisAdresiBasligi");
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), Static::getLangData("yazici_servis_adresi"));
        // With everything selected, the first key replaces the address shown instead of adding to
        // it.
        alan->selectAll();
        QTest::keyClicks(alan, "10.0.0.5");
        QCOMPARE(Static::ayarlarJson().value("YAZICI_SERVIS_ADRESI").toString(), QStringLiteral("10.0.0.5"));
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Backspace);
        QCOMPARE(Static::ayarlarJson().value("YAZICI_SERVIS_ADRESI").toString(), QStringLiteral("10.0.0.5"));
    }

    // Only a host name or an address is taken: anything that could carry a port, a path or
    // a user part keeps the stored address. An address that is not this machine is warned of.
    void servisAdresiDenetlenir_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("alinir");
        QTest::addColumn<QString>("uyari"); // language key, "" for none
        QTest::newRow("this machine") << "127.0.0.1" << true << "";
        QTest::newRow("localhost") << "localhost" << true << "";
        QTest::newRow("another machine") << "10.0.0.5" << true << "yazici_servis_adresi_uzak";
        QTest::newRow("host name") << "yazici-pc" << true << "yazici_servis_adresi_uzak";
        QTest::newRow("port and path") << "10.0.0.5:80/x" << false << "yazici_servis_adresi_gecersiz";
        QTest::newRow("user part") << "ali@10.0.0.5" << false << "yazici_servis_adresi_gecersiz";
        QTest::newRow("query") << "h?x=1" << false << "yazici_servis_adresi_gecersiz";
        QTest::newRow("fragment") << "h#x" << false << "yazici_servis_adresi_gecersiz";
        QTest::newRow("blank") << "a b" << false << "yazici_servis_adresi_gecersiz";
        QTest::newRow("not a host name") << "yazıcı_pc" << false << "yazici_servis_adresi_gecersiz";
        // The host is this machine, yet the port makes the whole text invalid.
        QTest::newRow("loopback with port") << "127.0.0.1:4000" << false << "yazici_servis_adresi_gecersiz";
    }
    void servisAdresiDenetlenir()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, alinir);
        QFETCH(QString, uyari);
        Static::ayarlarJson().insert("YAZICI_SERVIS_ADRESI", QStringLiteral("127.0.0.1"));
        AyarYaziciPage sayfa;
        auto *alan = sayfa.findChild<QLineEdit *>("yaziciServisAdresi");
        // the whole text at once, as a paste
        alan->setText(yazilan);
        // setText() emits only textChanged(), so the signal for an edit by the user is sent by
        // hand.
        Q_EMIT alan->textEdited(yazilan);
        QCOMPARE(Static::ayarlarJson().value("YAZICI_SERVIS_ADRESI").toString(),
            alinir ? yazilan : QStringLiteral("127.0.0.1"));
        auto *etiket = sayfa.findChild<QLabel *>("yaziciServisUyarisi");
        QCOMPARE(etiket->text(), uyari.isEmpty() ? QString() : Static::getLangData(uyari));
    }

    // The tab opens the printer link; the designer line asks the device service to open
    // its designer there, and says so when there is no link.
    void raporTasarimcisi()
    {
        {
            AyarYaziciPage sayfa;
            // Nothing listens there: the link ends without opening.
            QTRY_VERIFY(!yaziciKanali() || yaziciKanali()->state() == QAbstractSocket::UnconnectedState);
            tasarimciyaDokun(sayfa);
            // The fake dialog records a warning as title, bar and text.
            QCOMPARE(m_ortam->diyalog->uyarilar, QStringList { QStringLiteral("Uyarı|Websocket bağlantısı kurulamadı!") });
        }
        FakeDeviceService cihaz;
        Static::ayarlarJson().insert("YAZICI_SERVIS_ADRESI", QStringLiteral("127.0.0.1:%1/d").arg(cihaz.port()));
        AyarYaziciPage sayfa;
        QTRY_COMPARE(cihaz.baglantilar.size(), 1);
        // The service can count the connection before the client side reports it as open; a tap in
        // between would bring the warning instead of a message.
        QTRY_VERIFY(yaziciKanali() && yaziciKanali()->state() == QAbstractSocket::ConnectedState);
        tasarimciyaDokun(sayfa);
        QTRY_COMPARE(cihaz.mesajlarYolu("/d:3010/yazici").size(), 1);
        QCOMPARE(KavJson::parse(cihaz.mesajlarYolu("/d:3010/yazici").first().metin.toUtf8()),
            QVariant(QVariantMap { { "ISLEM", 505 } }));
    }

    void tasarimIndirme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QList<qint64>>("faturaTasarimlari");
        QTest::newRow("downloaded") << 1 << QList<qint64> { 7 };
        // The fake sends design 7 with this code as well, so it is the code that keeps the stored
        // designs.
        QTest::newRow("failed") << 99 << QList<qint64> { 1, 2 };
    }
    // A download replaces the stored list and does not merge into it: after success the invoice
    // box offers only 7, and design 1 of kind "-1" is gone too.
    void tasarimIndirme()
    {
        QFETCH(int, kod);
        QFETCH(QList<qint64>, faturaTasarimlari);
        tasarimlariSakla(dortTasarim);
        m_ortam->servis->sonucVer("/api/Firma/YaziciTasarimlari", kod, QVariantList { tasarim(7, "FT") });
        AyarYaziciPage sayfa;
        bekle(sayfa.yaziciTasarimlariSync());
        QCOMPARE(m_ortam->sayi("/api/Firma/YaziciTasarimlari"), 1);
        QCOMPARE(kimlikler(sayfa.state().liste(AyarYaziciPageState::Fatura)), faturaTasarimlari);
    }

    // The download goes on for a page closed while it waits; the page is not touched after.
    void indirmeSurerkenKapanan()
    {
        tasarimlariSakla(dortTasarim);
        m_ortam->servis->isleyici("/api/Firma/YaziciTasarimlari", [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { tasarim(7, "FT") };
            FakeService::Cevap c = FakeService::sonuc(s);
            // Leaves time to delete the page between the request's arrival and its answer.
            c.gecikmeMs = 300;
            return c;
        });
        auto *sayfa = new AyarYaziciPage;
        sayfa->yaziciTasarimlariSync();
        QTRY_COMPARE(m_ortam->sayi("/api/Firma/YaziciTasarimlari"), 1);
        delete sayfa;
        // With the page gone, the table is where the finished download can be seen.
        QTRY_VERIFY_WITH_TIMEOUT(
            BaseRepository("M_PRINT_DESIGN").getAll().value(0).value("DESIGN_JSON").toString().contains("T7"), 5000);
        // Lets remaining events run, so that late work on the deleted page would happen within
        // this test.
        QTest::qWait(50);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
KAV_TEST(AyarYaziciTest)
#include "tst_AyarYaziciTest.moc"
