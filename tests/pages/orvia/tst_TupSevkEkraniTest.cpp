/*
 * Tests a cylinder dispatch page through its widgets and its state object, and compares what it
 * shows with the rows in the database. Around each test, init builds a new document environment
 * with one stored customer, and cleanup closes leftover dialogs and resets settings that outlive a
 * page. The tests build a page directly or through SayfaKayitlari, find widgets by object name or
 * type, then scan or click. Results arrive later through the event loop, so they are polled with
 * the QTRY macros before the stored rows are read.
 */
#include "BekleyenSatirlar.h"
#include "BllTupKimlikKarti.h"
#include "FaturaFisIslemleriTupPage.h"
#include "FaturaFisIslemleriTupPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "M_ORDER_FICHE.h"
#include "SahteErp.h"
#include "Sync.h"
#include "TupBelgeOrtami.h"
#include "musteri_liste/MusteriListePageState.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The condition 1=1 holds for each row; it is there to carry the order by, so the headers come
// back in PK_ID order.
QList<QVariantMap> basliklar()
{
    return BaseRepository(L("M_ORDER_FICHE")).getAllWithSpecificQuery(L("1=1 order by PK_ID"), {}, false);
}

// Types a code into the scan field and presses Return as a driver would. It does not wait for the
// scan's outcome, so callers poll the rows or scan again at once.
void tara(QWidget *sayfa, const QString &metin)
{
    QLineEdit *alan = sayfa->findChild<QLineEdit *>(L("aramaAlani"));
    // A page without a field named aramaAlani is expected to hold a KwSearchBar, whose inner line
    // edit is used instead.
    if (!alan)
        alan = sayfa->findChild<KwSearchBar *>()->alan();
    alan->setFocus();
    QTest::keyClicks(alan, metin);
    QTest::keyClick(alan, Qt::Key_Return);
}

// The cylinder rows of the screen in the order shown, and the serial each shows.
QList<QWidget *> gruplar(QWidget *sayfa)
{
    QList<QWidget *> l = sayfa->findChildren<QWidget *>(L("satirGrubu"));
    // findChildren follows the object tree, where a row created last comes last even if it was
    // inserted at the top. Sorting by layout index gives the order on screen. Each row needs a
    // parent with a layout; a row outside that layout would get index -1 and sort first.
    std::sort(l.begin(), l.end(), [](QWidget *a, QWidget *b) {
        return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
    });
    return l;
}

// Gives one entry per row, so positions match the list passed in. A row without the serial label
// yields an empty string instead of being skipped.
QStringList seriler(const QList<QWidget *> &satirlar)
{
    QStringList l;
    for (QWidget *w : satirlar) {
        const QLabel *seri = w->findChild<QLabel *>(L("seriBarkod"));
        // Takes the part after the last separator: "A / S1" gives "S1", and a text without a
        // separator is kept whole.
        l << (seri ? seri->text().section(L(" / "), -1) : QString());
    }
    return l;
}

// A listing's lines by key and amount, and its totals.
QStringList ozet(const LINE_DETAILS &d)
{
    QStringList l;
    for (const QList<M_ORDER_LINE> *satirlar : { &d.DETAYLAR, &d.GIREN_DETAYLAR, &d.CIKAN_DETAYLAR }) {
        QStringList s;
        for (const M_ORDER_LINE &m : *satirlar)
            s << m.metin(L("PK_ID")) + L("x") + m.metin(L("AMOUNT"));
        l << s.join(u',');
    }
    // Six fixed decimals keep tiny floating point differences from failing a comparison: 0.1 + 0.2
    // and 0.3 both read 0.300000.
    for (double t : { d.GENEL_TOPLAM, d.TOPLAM_KDV, d.GENEL_TOPLAM_SATIS, d.GENEL_TOPLAM_ALIS })
        l << QString::number(t, 'f', 6);
    return l;
}

} // namespace

// The cylinder dispatch screen as the driver uses it, from the customer list to the notes
// that reach the ERP; the transfer screen's pickers; the barcode inspection page.
class TupSevkEkraniTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TupBelgeOrtami> m_o;
    // Carries the prepared answers to questions the screen asks; yolTesti sets a refusal on it
    // before confirming the drawer.
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    // If the language file fails to load here, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<TupBelgeOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // yolTesti reads this customer back by LOGICALREF 42 and expects this name as the drawer's
        // title.
        M_CLCARD c = TupBelgeOrtami::cari();
        c.setDeger(L("DEFINITION_"), L("ACME GAZ"));
        BaseRepository(L("M_CLCARD")).insertOrUpdate(c.toJson());
    }
    void cleanup()
    {
        // Gives queued events a short time to run before dialogs are looked for. Cleanup also runs
        // after a failed test, which may have stopped with a dialog or snack bar still open.
        QTest::qWait(20);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        // The search options live in a static list, not in the page. Left there, an option
        // switched on by taramaDugmeleri would still be on in the next test.
        Static::staticListe().remove(L("ORVIA_STOK_ARAMA_KRITERLERI"));
        // Undoes the English texts that faturaTuruDilde loads.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_o.reset();
    }

    // A scan puts its cylinder's row in front of the rows shown, which stay as they are, and
    // the screen holds the lines and totals a read of the whole document gives. A line
    // another screen added, changed or removed meanwhile makes the next scan read it all.
    void taramaSatiri_data()
    {
        // The column names the change made to the stored lines between the second and third scan;
        // empty means nobody else touched them.
        QTest::addColumn<QString>("baskasi");
        QTest::newRow("yalniz") << QString();
        QTest::newRow("eklenen") << L("insert");
        QTest::newRow("degisen") << L("update");
        QTest::newRow("silinen") << L("delete");
    }
    void taramaSatiri()
    {
        QFETCH(QString, baskasi);
        for (int i = 1; i <= 3; ++i)
            BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(i, 4), true);
        FaturaFisIslemleriTupPage ekran(TupBelgeOrtami::cari(), L("MU"), true);
        ekran.show();
        FaturaFisIslemleriTupPageState *s = ekran.state();
        bekle(s->tupStokAra(L("S1")));
        QTRY_COMPARE(gruplar(&ekran).size(), 1);
        // A QPointer turns null when its widget is destroyed, which is how the test later tells a
        // row that was kept from one that was rebuilt.
        QPointer<QWidget> ilk = gruplar(&ekran).first();
        QVERIFY(ilk->parentWidget()->layout()->indexOf(ilk) >= 0);
        bekle(s->tupStokAra(L("S2")));
        QTRY_COMPARE(seriler(gruplar(&ekran)), (QStringList { "S2", "S1" }));
        // The same widget, not just the same serial, must now stand second.
        QCOMPARE(gruplar(&ekran).at(1), ilk.data());

        const qint64 belge = BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMusteri);
        // Read before the outside change, because the update below needs the PK_ID of a line of
        // S1.
        const QList<QVariantMap> s1
            = TupBelgeOrtami::satirlar(QStringLiteral("ORDFICHEREF=%1 and SPECODE2='S1'").arg(belge));
        QVERIFY(!s1.isEmpty());
        QStringList beklenen { "S3", "S2", "S1" };
        if (baskasi == L("insert")) {
            // Written after S2 and before S3, so its row is expected between them. It shows no
            // serial, hence the empty string.
            TupBelgeOrtami::satirYaz({ { "SPECODE", "GAZ" }, { "TRCODE", 8 }, { "SPECODE2", "X9" }, { "PRICE", 5.0 } });
            beklenen = QStringList { "S3", "", "S2", "S1" };
        } else if (baskasi == L("update")) {
            // Serials and their order stay the same here, so only the replaced row widget and the
            // totals can reveal that the document was read again.
            TupBelgeOrtami::sql("update M_ORDER_LINE set AMOUNT=7, PRICE=3 where PK_ID=?", { s1.last().value("PK_ID") });
        } else if (baskasi == L("delete")) {
            TupBelgeOrtami::sql("delete from M_ORDER_LINE where ORDFICHEREF=? and SPECODE2='S1'", { belge });
            beklenen = QStringList { "S3", "S2" };
        }
        bekle(s->tupStokAra(L("S3")));
        QTRY_COMPARE(seriler(gruplar(&ekran)), beklenen);
        // The first row's widget survives only when nobody else changed the lines. Otherwise the
        // full read replaces the rows, and the pointer becomes null.
        QTRY_COMPARE(ilk.isNull(), !baskasi.isEmpty());
        if (baskasi.isEmpty())
            QCOMPARE(gruplar(&ekran).at(2), ilk.data());

        // A second state loads the document from the database with no scan history. It is the
        // reference for the lines and totals the screen built up scan by scan.
        FaturaFisIslemleriTupPageState taze(TupBelgeOrtami::cari(), L("MU"), true);
        bekle(taze.initState());
        QCOMPARE(ozet(s->detaylar), ozet(taze.detaylar));
        // Equal group counts are checked first, so the loop's index is valid in both lists.
        QCOMPARE(s->satirGruplari.size(), taze.satirGruplari.size());
        for (qsizetype i = 0; i < taze.satirGruplari.size(); ++i)
            QCOMPARE(s->satirGruplari.at(i).value("DETAYLAR").toList().size(),
                taze.satirGruplari.at(i).value("DETAYLAR").toList().size());
    }

    // One cylinder taken back, one given, saved from the drawer: two notes, each pushed once.
    void yolTesti()
    {
        // The first card names customer 42, the one the page is opened for, as its last customer.
        // The second does not, and the two scans end in two separate notes.
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 8, { { "SON_DURUM_MUSTERI_ID", 42 } }), true);
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(2, 4), true);
        std::unique_ptr<QWidget> sayfa;
        // Replaces the page opener, so the page the customer list asks for is built and owned by
        // this test instead of being navigated to.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sayfa.reset(SayfaKayitlari::yap(sinif, a));
            co_return QVariant();
        };
        MusteriListePageState liste(2);
        liste.orviaIrsaliyePageNavPush(nullptr, BaseRepository(L("M_CLCARD")).getAll({ { "LOGICALREF", 42 } }).value(0), true);
        auto *ekran = qobject_cast<FaturaFisIslemleriTupPage *>(sayfa.get());
        QVERIFY(ekran);
        // The opener holds a reference to the local sayfa, so it is dropped once the page exists.
        SayfaKayitlari::acici() = nullptr;
        ekran->show();
        FaturaFisIslemleriTupPageState *s = ekran->state();
        // These values must have travelled from the list through the opener's arguments into the
        // page state.
        QCOMPARE(s->modul, L("MU"));
        QVERIFY(s->vadeDurumu);

        tara(ekran, L("S1"));
        QTRY_COMPARE(TupBelgeOrtami::satirlar().size(), 1);
        // the next scan follows at once
        tara(ekran, L("S2"));
        QTRY_COMPARE(TupBelgeOrtami::satirlar().size(), 2);
        QTRY_COMPARE(ekran->findChildren<QWidget *>(L("satirGrubu")).size(), 2);

        ekran->findChild<QToolButton *>(L("kaydetButonu"))->click();
        QPushButton *onayla = nullptr;
        // The assignment sits inside the macro so that the search is repeated on each poll until
        // the drawer has built its button.
        QTRY_VERIFY((onayla = ekran->findChild<QPushButton *>(L("onaylaButonu"))));
        // the header drawer under the customer's name, with its close button
        QCOMPARE(ekran->findChild<QLabel *>(L("filtreBasligi"))->text(), L("ACME GAZ"));
        QVERIFY(ekran->findChild<QToolButton *>(L("cekmeceKapat")));
        // Enter in the number field saves nothing
        QLineEdit *no = ekran->findChild<QLineEdit *>(L("FIS_NO"));
        QVERIFY(no);
        QTest::keyClick(no, Qt::Key_Return);
        // There is nothing to poll for when nothing should happen, so a fixed wait gives an
        // unwanted save time to show up.
        QTest::qWait(50);
        QVERIFY(basliklar().isEmpty());

        m_betik->onay(false); // no print
        onayla->click();
        QTRY_COMPARE(basliklar().size(), 2);
        QTRY_VERIFY(TupBelgeOrtami::satirlar("ORDFICHEREF=-101").isEmpty());

        SahteErp erp(*m_o->servis);
        // The version is set through a returned reference and stays set after the sync, so it is
        // cleared below.
        servisVersiyonu() = L("5.1.0");
        // The second run uses a new Sync object and must find nothing left to send. Two documents
        // and no repeats at the end show that each note went out once.
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        servisVersiyonu().clear();
        QCOMPARE(erp.belgeler.size(), 2);
        QCOMPARE(erp.tekrarBelge, 0);
    }

    // The drawer holds the optional fields the company chose, and only those.
    void cekmeceAlanlari_data()
    {
        QTest::addColumn<QVariantList>("secilen");
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QStringList>("yok");
        // In each row the expected and the absent fields together make up these seven, so an extra
        // field fails the test just as a missing one does.
        const QStringList hepsi { "sevkAdresi", "sevkHesapCarisi", "dovizCinsi", "PAYMENTREF", "DELIVERYFIRM",
            "DELIVERYMETHOD", "TRADINGGRP" };
        QTest::newRow("bos") << QVariantList() << QStringList() << hepsi;
        QTest::newRow("sevk ve doviz") << QVariantList { 3, 4 }
                                       << QStringList { "sevkAdresi", "sevkHesapCarisi", "dovizCinsi" }
                                       << QStringList { "PAYMENTREF", "DELIVERYFIRM", "DELIVERYMETHOD", "TRADINGGRP" };
        QTest::newRow("sabitler") << QVariantList { 5, 6, 7, 8 }
                                  << QStringList { "PAYMENTREF", "DELIVERYFIRM", "DELIVERYMETHOD", "TRADINGGRP" }
                                  << QStringList { "sevkAdresi", "sevkHesapCarisi", "dovizCinsi" };
    }
    void cekmeceAlanlari()
    {
        QFETCH(QVariantList, secilen);
        QFETCH(QStringList, var);
        QFETCH(QStringList, yok);
        // The choice has to be in the settings before the page is built and its drawer opened.
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), secilen);
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(L("FaturaFisIslemleriTupPage"),
            { { "cari", TupBelgeOrtami::cari().toJson() }, { "modul", "MU" }, { "vadeDurumu", true } }));
        sayfa->findChild<QToolButton *>(L("kaydetButonu"))->click();
        QTRY_VERIFY(sayfa->findChild<QPushButton *>(L("onaylaButonu")));
        // Removed after the drawer is built but before the field checks, so a failing check does
        // not leave it behind.
        Static::ayarlarJsonSistem().remove(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"));
        // These fields are expected in all three rows, whatever the company chose. QVERIFY2 prints
        // the name of the one that is missing.
        for (const char *a : { "FIS_NO", "ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3", "OZEL_KOD" })
            QVERIFY2(sayfa->findChild<QLineEdit *>(L(a)), a);
        QVERIFY(sayfa->findChild<QPushButton *>(L("faturaTuruButonu")));
        for (const QString &a : var)
            QVERIFY2(sayfa->findChild<QWidget *>(a), qPrintable(a));
        for (const QString &a : yok)
            QVERIFY2(!sayfa->findChild<QWidget *>(a), qPrintable(a));
    }

    // The invoice kind under the drawer's totals reads in the chosen language; the screen
    // keeps the kind's key.
    void faturaTuruDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("metin");
        QTest::newRow("Turkish") << "tr" << "Kağıt fatura";
        QTest::newRow("English") << "en" << "Paper invoice";
    }
    void faturaTuruDilde()
    {
        QFETCH(QString, dil);
        // Loaded before the page is built, so its texts are created in this language.
        QVERIFY(Static::dilDosyasiYukle(dil));
        QWidget *w = SayfaKayitlari::yap(L("FaturaFisIslemleriTupPage"),
            { { "cari", TupBelgeOrtami::cari().toJson() }, { "modul", "MU" }, { "vadeDurumu", true } });
        std::unique_ptr<QWidget> sayfa(w);
        sayfa->findChild<QToolButton *>(L("kaydetButonu"))->click();
        QTRY_VERIFY(sayfa->findChild<QPushButton *>(L("faturaTuruButonu")));
        QTEST(sayfa->findChild<QPushButton *>(L("faturaTuruButonu"))->text(), "metin");
        // The Turkish text is expected in both rows. It serves as the key, and only the button's
        // label is translated.
        QCOMPARE(qobject_cast<FaturaFisIslemleriTupPage *>(w)->state()->faturaTuru.value("TEXT").toString(),
            L("Kağıt fatura"));
    }

    // A transfer's pickers: the user's warehouse offered alone when the list lacks it.
    void transferSeciciler()
    {
        QWidget *w = SayfaKayitlari::yap(L("FaturaFisIslemleriTupPage"),
            { { "cari", QVariantMap() }, { "modulKodu", "DT" }, { "vadeKontrolsuz", true } });
        std::unique_ptr<QWidget> sayfa(w);
        auto *ekran = qobject_cast<FaturaFisIslemleriTupPage *>(w);
        QVERIFY(ekran);
        // The customer passed in is empty, so the page title comes from the language table and is
        // kept in the customer's name field.
        QCOMPARE(ekran->state()->cari.metin(L("DEFINITION_")), Static::getLangData(L("Tüp Depo Transferi")));
        QVERIFY(ekran->state()->vadeDurumu);
        QComboBox *kaynak = nullptr;
        QTRY_VERIFY((kaynak = ekran->findChild<QComboBox *>(L("kaynakDepo"))));
        QCOMPARE(kaynak->count(), 1);
        // The warehouse picker is present although the save drawer, which holds this button, has
        // not been opened.
        QVERIFY(!ekran->findChild<QWidget *>(L("onaylaButonu")));
    }

    // The scan field's buttons. The search options hold for every cylinder screen: a card
    // found by its extra barcode only once that option is on. The exchange button shows
    // with its right and turns the mode on; a company that fixes the options hides them.
    void taramaDugmeleri()
    {
        // The right is granted before the page is built; the button's presence is checked further
        // down.
        TupBelgeOrtami::yetkiVer({ { "DEGISIM_TUPU_ISLEMI_YAPABILSIN", 1 } });
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 4), true);
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(2, 4, { { "EK_BARKOD", "E2" } }), true);
        const QVariantMap arg { { "cari", TupBelgeOrtami::cari().toJson() }, { "modul", "MU" }, { "vadeDurumu", true } };
        std::unique_ptr<QWidget> sayfa(SayfaKayitlari::yap(L("FaturaFisIslemleriTupPage"), arg));
        auto *ekran = qobject_cast<FaturaFisIslemleriTupPage *>(sayfa.get());
        QVERIFY(ekran);
        ekran->show();

        // off: the extra barcode finds nothing; the scan after it shows the first was handled
        tara(ekran, L("E2"));
        tara(ekran, L("S1"));
        QTRY_COMPARE(TupBelgeOrtami::satirlar().size(), 1);
        QCOMPARE(TupBelgeOrtami::satirlar().first().value("SPECODE2").toString(), L("S1"));

        auto *secenek = ekran->findChild<QToolButton *>(L("aramaSecenekleri"));
        QVERIFY(secenek && secenek->menu());
        // The menu object takes a pointer to p, so p is declared first and outlives it. It is used
        // only to look up the title of the EK_BARKOD entry.
        QVariantMap p = FaturaFisIslemleriTupPageState::aramaSecenekleri();
        const TupAramaMenusu menu(&p);
        QString baslik;
        for (const AramaSecenegi &g : menu.girdiler())
            if (g.anahtar == QLatin1String("EK_BARKOD"))
                baslik = Static::getLangData(g.baslik);
        QAction *ek = nullptr;
        // Actions are matched by their translated text. Without a match ek stays null and the
        // check below fails.
        for (QAction *a : secenek->menu()->actions())
            if (a->text() == baslik)
                ek = a;
        QVERIFY(ek && ek->isCheckable() && !ek->isChecked());
        ek->setChecked(true);
        // Read through the static function rather than the page, which shows that the option is
        // stored for other screens too.
        QVERIFY(FaturaFisIslemleriTupPageState::aramaSecenekleri().value("EK_BARKOD").toBool());
        tara(ekran, L("E2"));
        QTRY_COMPARE(TupBelgeOrtami::satirlar().size(), 2);
        // The stored line carries the card's serial S2, not the scanned extra barcode E2.
        QCOMPARE(TupBelgeOrtami::satirlar().last().value("SPECODE2").toString(), L("S2"));

        auto *degisim = ekran->findChild<QToolButton *>(L("degisimButonu"));
        QVERIFY(degisim);
        QVERIFY(!ekran->state()->degisimModu);
        degisim->click();
        QVERIFY(ekran->state()->degisimModu);
        // The first page goes before its options are cleared, so the second one starts without
        // them.
        sayfa.reset();
        Static::staticListe().remove(L("ORVIA_STOK_ARAMA_KRITERLERI"));

        TupBelgeOrtami::yetkiVer({});
        Static::ayarlarJsonSistem().insert(L("ORVIA_AYARLARI"), QVariantMap { { "ARAMA_PARAMETRELERINI_KISITLA", true } });
        sayfa.reset(SayfaKayitlari::yap(L("FaturaFisIslemleriTupPage"), arg));
        // The restriction is needed only while the page is being built; the checks below look at
        // the finished widgets.
        Static::ayarlarJsonSistem().remove(L("ORVIA_AYARLARI"));
        QVERIFY(!sayfa->findChild<QToolButton *>(L("aramaSecenekleri")));
        QVERIFY(!sayfa->findChild<QToolButton *>(L("degisimButonu")));
    }

    void barkodSayfasi()
    {
        RenderBarcodePage p;
        QLineEdit *alan = p.findChild<KwSearchBar *>()->alan();
        QTest::keyClicks(alan, L("abc"));
        p.findChild<QToolButton *>(L("renderButonu"))->click();
        // 97, 98 and 99 are the character codes of a, b and c.
        QCOMPARE(p.findChild<QPlainTextEdit *>(L("baytlar"))->toPlainText(), L("[97,98,99]"));
        QCOMPARE(p.findChild<QPlainTextEdit *>(L("metin"))->toPlainText(), L("abc"));
        // The field is emptied after rendering, ready for the next code.
        QCOMPARE(alan->text(), QString());
        // One letter gives two numbers because the bytes are UTF-8: ş is encoded as C5 9F, which
        // is 197 and 159.
        QCOMPARE(RenderBarcodePage::baytlar(L("ş")), L("[197,159]"));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file; it must come after the class.
KAV_TEST(TupSevkEkraniTest)
#include "tst_TupSevkEkraniTest.moc"
