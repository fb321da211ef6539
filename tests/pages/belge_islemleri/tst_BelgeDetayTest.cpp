/*
 * Tests the detail screen of locally stored documents: totals, retail history, renumbering,
 * editing, printing and deleting. Headers are written to M_ORDER_FICHE, read back through the
 * header view and handed to a page or a bare state; results are then checked on the object and
 * again in the table. Hooks for the printer and the page opener, together with scripted dialog
 * answers, take the place of the user and the other screens. A global flag marking a running
 * automatic send is shared with the editing code, so it has to be restored after each test.
 */
#include "BelgeGirisOrtami.h"
#include "BllViewSiparisBaslik.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "belge_detay/BelgeDetayPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {

// Stores a header made of the defaults plus overrides and returns its new id, or -1 if the insert
// fails. The defaults describe an unsent (IS_SYNC 0) type 2 document with TRCODE 8 for customer 42
// over 50.00, and the old-balance cases depend on that amount.
qint64 baslik(const QVariantMap &alanlar)
{
    QVariantMap s { { "M_TYPE", 2 }, { "TRCODE", 8 }, { "IS_SYNC", 0 }, { "CLIENTREF", 42 },
        { "FICHENO", QStringLiteral("F1") }, { "NETTOTAL", 50.0 } };
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        s.insert(it.key(), it.value());
    return BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(s, true).value_or(-1);
}

// Reads the header through the view, which is the form the page and state are given. An unknown id
// yields an empty map.
QVariantMap gorunum(qint64 id)
{
    return BllViewSiparisBaslik().getAll({ { "PK_ID", id } }).value(0);
}

// Reads the raw table row, bypassing any state under test, so it shows what was really stored. An
// empty map means the row is gone.
QVariantMap kayitli(qint64 id)
{
    return BaseRepository(QStringLiteral("M_ORDER_FICHE")).getAll({ { "PK_ID", id } }).value(0);
}

// Overwrites the complete stored rights with the given document rights. A page built earlier is
// not the one to check afterwards; the tests build a new one.
void yetki(const QVariantMap &belge)
{
    KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "BELGE_YETKI", belge } } } })));
}

} // namespace

class BelgeDetayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // The view has to exist before gorunum() is called, so it is created right after the
        // environment.
        BllViewSiparisBaslik().createOrderFicheView(true);
        // Gives customer 42 a balance of 500 - 200 = 300, the starting point for the old-balance
        // figures.
        BelgeGirisOrtami::sql("update M_CLCARD set DEBIT = 500, CREDIT = 200 where LOGICALREF = 42");
    }
    void cleanup()
    {
        // The accessor returns a reference to a global, and one test deliberately leaves it true.
        // Without this reset the next edit would be refused.
        otomatikGonderimDevamEdiyor() = false;
        m_o.reset();
    }

    void toplamlarVeFiyatHakki()
    {
        const qint64 id = baslik({ { "NETTOTAL", 118.0 }, { "TOTALVAT", 18.0 }, { "GENEXP1", "not" } });
        BelgeDetayPage sayfa(0, gorunum(id));
        // Row 5 holds the first explanation. value() returns an empty pair while the list is still
        // short, so the retry loop can poll without running out of range.
        QTRY_COMPARE(sayfa.toplamSatirlari().value(5).second, QStringLiteral("not"));
        // Net 118 less VAT 18 gives the subtotal 100, written with a decimal comma.
        QCOMPARE(sayfa.toplamSatirlari().at(2).second, QStringLiteral("100,00"));
        QVERIFY(!sayfa.tablo()->isColumnHidden(5));
        yetki({ { "BELGE_FIYAT_GOR", 0 } });
        // A second page is built after the right is withdrawn; it must list no totals and hide
        // column 5, which the first page showed.
        BelgeDetayPage gizli(0, gorunum(id));
        QVERIFY(gizli.toplamSatirlari().isEmpty());
        QVERIFY(gizli.tablo()->isColumnHidden(5));
    }

    // The kind of the document reads in the user's language.
    void turAdiDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("tur");
        QTest::newRow("wholesale, English") << "en" << 8 << "Wholesale Sales Invoice";
        QTest::newRow("retail, English") << "en" << 7 << "Retail Sales Invoice";
        QTest::newRow("wholesale, Turkish") << "tr" << 8 << "Toptan Satış Faturası";
    }
    void turAdiDilde()
    {
        QFETCH(QString, dil);
        QFETCH(int, trCode);
        QFETCH(QString, tur);
        // The language is switched before the page is built, because the label texts are read from
        // it afterwards without any refresh.
        QVERIFY(Static::dilDosyasiYukle(dil));
        const qint64 id = baslik({ { "TRCODE", trCode } });
        BelgeDetayPage sayfa(0, gorunum(id));
        QStringList metinler;
        for (QLabel *l : sayfa.findChildren<QLabel *>())
            metinler << l->text();
        // Turkish is restored before the check, since a failing QVERIFY2 leaves the function at
        // once and would carry the other language into later tests.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        QVERIFY2(metinler.contains(tur), qPrintable(metinler.join(QStringLiteral(" | "))));
    }

    // The lines' grid shows each header whole, the quantity as the culture writes it, and
    // gives the window's width to the item's name.
    void satirTablosuPencereyeYayilir()
    {
        const qint64 id = baslik({ { "NETTOTAL", 25.0 } });
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", id }, { "AMOUNT", 2.5 }, { "STOCK_NAME", "Un 50 kg" } });
        BelgeDetayPage sayfa(0, gorunum(id));
        // Section widths are only meaningful after a real layout, so the page gets a fixed size
        // and is shown and exposed before measuring.
        sayfa.resize(1200, 800);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QTableWidget *t = sayfa.tablo();
        QTRY_COMPARE(t->rowCount(), 1);
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("2,5"));
        QHeaderView *h = t->horizontalHeader();
        // Hidden columns and columns without a header text are skipped; for the rest the section
        // must be at least as wide as its text in the header's font.
        for (int c = 0; c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c) && t->horizontalHeaderItem(c) && !t->horizontalHeaderItem(c)->text().isEmpty())
                QVERIFY2(h->sectionSize(c) >= h->fontMetrics().horizontalAdvance(t->horizontalHeaderItem(c)->text()),
                    qPrintable(t->horizontalHeaderItem(c)->text()));
        // Equal lengths mean that the columns fill the viewport exactly, with neither a gap at the
        // right nor a horizontal scroll. The retry allows for late layout passes.
        QTRY_COMPARE(h->length(), t->viewport()->width());
    }

    void perakendeGecmisi()
    {
        // Ids 5, 9 and 12 are retail invoices (TRCODE 7). Id 10 is a wholesale one placed between
        // them, so stepping must skip it.
        BelgeGirisOrtami::sql("insert into M_ORDER_FICHE (PK_ID, M_TYPE, TRCODE, CLIENTREF, FICHENO) values "
                              "(5,2,7,42,'P5'), (9,2,7,42,'P9'), (10,2,8,42,'T10'), (12,2,7,42,'P12')");
        BelgeGirisOrtami::sql("update M_ORDER_FICHE set GENEXP1 = 'son not' where PK_ID = 12");
        // Opened without a header, so ac() has to find the document itself: the newest retail
        // invoice, 12.
        BelgeDetayPageState st(1, std::nullopt);
        QCoro::waitFor(st.ac());
        // the newest one's explanation rows show at opening
        QCOMPARE(st.kayitliBaslik().value("GENEXP1").toString(), QStringLiteral("son not"));
        QVariantList gorulen { st.baslik().value("PK_ID") };
        for (int i = 0; i < 3; ++i) {
            QCoro::waitFor(st.oncekiSonrakiBelge(QStringLiteral("<")));
            gorulen << st.baslik().value("PK_ID");
        }
        // Starting at 12, three steps back give 9, 5 and 5 again: at the oldest document a further
        // step stays where it is instead of going empty.
        QCOMPARE(gorulen, (QVariantList { 12, 9, 5, 5 }));
        QCoro::waitFor(st.oncekiSonrakiBelge(QStringLiteral(">")));
        QCOMPARE(st.baslik().value("PK_ID").toInt(), 9);
    }

    void perakendeBelgesizHicbirSeyGostermez()
    {
        // The line belongs to no header. With no document to show, it must not be mistaken for a
        // line of the open one.
        BelgeGirisOrtami::satirYaz({}); // a pending line of some customer
        BelgeDetayPageState st(1, std::nullopt);
        QList<qint64> basilan;
        st.yazici = [&basilan](qint64 id, YazdirSecenekleri) { basilan << id; };
        QCoro::waitFor(st.ac());
        QVERIFY(st.detaylar().DETAYLAR.isEmpty());
        // Printing without a document must not reach the printer hook at all, not even with an
        // invalid id.
        st.belgeYazdir();
        QVERIFY(basilan.isEmpty());
    }

    void yeniNumara_data()
    {
        // The first number is the status the state loads, the second the one written to the table
        // afterwards; they differ only in the last case.
        QTest::addColumn<int>("gorunen");
        QTest::addColumn<int>("saklanan");
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QString>("beklenenNo");
        QTest::addColumn<int>("beklenenDurum");
        QTest::newRow("state 2 renumbered") << 2 << 2 << "N-77"
                                            << "N-77" << 0;
        QTest::newRow("state 3 renumbered") << 3 << 3 << "N-78"
                                            << "N-78" << 0;
        // Two blanks count as no number: the stored F1 and status 2 both stay.
        QTest::newRow("empty number stores nothing") << 2 << 2 << "  "
                                                     << "F1" << 2;
        // The state still believes the document is unsent (0), but the row already says 1. The
        // number must not change, so the stored status matters and not just the loaded one.
        QTest::newRow("sent since loading") << 0 << 1 << "N-79"
                                            << "F1" << 1;
    }
    void yeniNumara()
    {
        QFETCH(int, gorunen);
        QFETCH(int, saklanan);
        QFETCH(QString, numara);
        const qint64 id = baslik({ { "IS_SYNC", gorunen } });
        BelgeDetayPageState st(0, gorunum(id));
        // Changes the row behind the state's back. The full row is read and written again with
        // only the status replaced, so the other columns keep their values.
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate([&] {
            QVariantMap k = kayitli(id);
            k.insert("IS_SYNC", saklanan);
            return k;
        }());
        KwBetik betik;
        betik.onay(true);
        st.numara = numara;
        QCoro::waitFor(st.fisNumarasiDuzenle(nullptr));
        // On success the number is replaced and the status drops back to 0, for example from 2
        // with F1 to 0 with N-77.
        QTEST(kayitli(id).value("FICHENO").toString(), "beklenenNo");
        QTEST(kayitli(id).value("IS_SYNC").toInt(), "beklenenDurum");
    }

    void numaraGetirBosCevabiYazmaz()
    {
        const qint64 id = baslik({ { "IS_SYNC", 2 } });
        BelgeDetayPageState st(0, gorunum(id));
        // Fetching only fills the editable number field; the table keeps F1 until the user
        // confirms the change through fisNumarasiDuzenle().
        QCoro::waitFor(st.fisNumarasiGetir());
        QVERIFY(!st.numara.isEmpty());
        QCOMPARE(kayitli(id).value("FICHENO").toString(), QStringLiteral("F1")); // fetched, not stored
    }

    void duzenlemeIslemi_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<int>("islem");
        QTest::addColumn<bool>("iade");
        // In these rows direction 1 is sales and 2 is purchase. TRCODE alone is not enough: code 1
        // is a sale for M_TYPE 1 but a purchase for types 2 and 3, so both values have to be
        // looked at.
        QTest::newRow("sales order") << 1 << 1 << 1 << false;
        QTest::newRow("purchase order") << 1 << 2 << 2 << false;
        QTest::newRow("purchase invoice") << 2 << 1 << 2 << false;
        QTest::newRow("purchase return") << 2 << 6 << 2 << true;
        QTest::newRow("sales return") << 2 << 3 << 1 << true;
        QTest::newRow("sales invoice") << 2 << 8 << 1 << false;
        QTest::newRow("purchase dispatch") << 3 << 1 << 2 << false;
    }
    void duzenlemeIslemi()
    {
        QFETCH(int, mType);
        QFETCH(int, trCode);
        const auto [islem, iade] = BelgeDetayPageState::duzenlemeIslemi(mType, trCode);
        QTEST(islem, "islem");
        QTEST(iade, "iade");
    }

    void duzenlemeBayragiVeYenidenOkuma()
    {
        const qint64 id = baslik({ { "TRCODE", 3 } });
        BelgeDetayPageState st(0, gorunum(id));
        QList<QVariantMap> acilan;
        bool acikkenBayrak = false;
        // Plays the entry screen: notes the arguments and the flag as seen while it is open,
        // changes the stored total to 75 and returns a result with islem 1.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << QVariantMap { { "sinif", s }, { "a", a } };
            acikkenBayrak = otomatikGonderimDevamEdiyor();
            QVariantMap k = kayitli(id);
            k.insert("NETTOTAL", 75.0);
            BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(k);
            co_return QVariantMap { { "islem", 1 } };
        };
        QCoro::waitFor(st.fisKalemDuzenle(nullptr));
        QCOMPARE(acilan.size(), 1);
        const QVariantMap a = acilan.first().value("a").toMap();
        {
            // read as the entry screen reads them: a sales return of this header
            std::unique_ptr<QWidget> w(FaturaFisIslemleriPage::argumanlardan(a));
            auto &giris = static_cast<FaturaFisIslemleriPage *>(w.get())->state();
            QCOMPARE(giris.islemYonu, std::optional<qint64>(1));
            QVERIFY(giris.iade());
            QCOMPARE(giris.trCodeGetir(), 3);
            QCOMPARE(giris.fisID, std::optional<qint64>(id));
            QCOMPARE(giris.belgeTipi, 2);
            QCOMPARE(giris.cariKarti.tamsayi(QStringLiteral("LOGICALREF")).value_or(0), 42);
        }
        // The flag must be up while the editor is open and down once it has closed, so that an
        // automatic send cannot run during the edit.
        QVERIFY(acikkenBayrak);
        QVERIFY(!otomatikGonderimDevamEdiyor());
        // 75 was written only to the table, so seeing it here proves that the state read its
        // header again after the editor returned.
        QCOMPARE(st.baslik().value("NETTOTAL").toDouble(), 75.0);

        // a running pass refuses the edit
        otomatikGonderimDevamEdiyor() = true;
        KwBetik betik;
        betik.onay(true);
        QCoro::waitFor(st.fisKalemDuzenle(nullptr));
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // A refused edit must leave the flag alone, because it belongs to the pass that set it.
        // Clearing it here would make that pass look finished.
        QVERIFY(otomatikGonderimDevamEdiyor());
    }

    void bayrakSayfaGidinceDeTemizlenir()
    {
        const qint64 id = baslik({});
        // Allocated by hand because the test has to delete it while its coroutine is still
        // suspended.
        auto *st = new BelgeDetayPageState(0, gorunum(id));
        bool bitti = false;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // The pause keeps the editor open long enough for the state to be deleted in the
            // meantime.
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            bitti = true;
            co_return QVariant();
        };
        auto gorev = st->fisKalemDuzenle(nullptr);
        // The flag is already set when the call returns, so there is no gap between starting the
        // edit and blocking the automatic send.
        QVERIFY(otomatikGonderimDevamEdiyor());
        delete st;
        // The opener writes to this local by reference, so the test has to wait for it before
        // leaving. The flag must then drop although the state that raised it no longer exists.
        QTRY_VERIFY(bitti);
        QTRY_VERIFY(!otomatikGonderimDevamEdiyor());
    }

    void gonderilmisDuzenlenmez()
    {
        // Status 1 means already sent, and for such a document the editor must not open at all.
        const qint64 id = baslik({ { "IS_SYNC", 1 } });
        BelgeDetayPageState st(0, gorunum(id));
        int acilan = 0;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acilan;
            co_return QVariant();
        };
        QCoro::waitFor(st.fisKalemDuzenle(nullptr));
        QCOMPARE(acilan, 0);
    }

    void eskiBakiye_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<double>("beklenen");
        // The old balance is the customer's 300 with this document's 50 taken back out. A sales
        // invoice had raised it, so 300 - 50 = 250; a sales return or purchase invoice had lowered
        // it, so 300 + 50 = 350. Orders and dispatch notes do not touch the balance and leave 300.
        QTest::newRow("sales return") << 2 << 3 << 350.0;
        QTest::newRow("sales invoice") << 2 << 8 << 250.0;
        QTest::newRow("retail invoice") << 2 << 7 << 250.0;
        QTest::newRow("purchase invoice") << 2 << 1 << 350.0;
        QTest::newRow("order") << 1 << 1 << 300.0;
        QTest::newRow("dispatch note") << 3 << 8 << 300.0;
    }
    void eskiBakiye()
    {
        QFETCH(int, mType);
        QFETCH(int, trCode);
        const qint64 id = baslik({ { "M_TYPE", mType }, { "TRCODE", trCode } });
        BelgeDetayPageState st(0, gorunum(id));
        QList<QPair<qint64, YazdirSecenekleri>> basilan;
        st.yazici = [&basilan](qint64 i, YazdirSecenekleri s) { basilan << qMakePair(i, s); };
        st.belgeYazdir();
        QCOMPARE(basilan.size(), 1);
        QCOMPARE(basilan.first().first, id);
        QCOMPARE(basilan.first().second.islemTuru, mType);
        // value_or(-1) turns a missing old balance into a plain mismatch, as none of the cases
        // expects -1.
        QTEST(basilan.first().second.eskiBakiye.value_or(-1), "beklenen");
    }

    void silmeSorarVeSiler()
    {
        const qint64 id = baslik({});
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", id } });
        BelgeDetayPageState st(0, gorunum(id));
        bool kapandi = false;
        connect(&st, &BelgeDetayPageState::kapat, this, [&kapandi] { kapandi = true; });
        KwBetik betik;
        // The first answer is no, and the header must survive it. The second is yes, and then the
        // header and its lines must both be gone and the page must ask to be closed.
        betik.onay(false);
        QCoro::waitFor(st.belgeSil(nullptr));
        QVERIFY(!kayitli(id).isEmpty());
        betik.onay(true);
        QCoro::waitFor(st.belgeSil(nullptr));
        QVERIFY(kayitli(id).isEmpty());
        // Checked separately, since lines left without their header would not show up in the
        // header check above.
        QVERIFY(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = %1").arg(id)).isEmpty());
        QVERIFY(kapandi);
    }
};

KAV_TEST(BelgeDetayTest)
#include "tst_BelgeDetayTest.moc"
