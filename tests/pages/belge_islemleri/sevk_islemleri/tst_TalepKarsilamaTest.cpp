/*
 * Follows demand lines from the slip list to the warehouse transfer that fulfils them, both on the
 * state objects and on the real pages. Scans become pending rows in the local database, keyed by
 * slip; saving posts them as one transfer and removes them once the service accepts. The tests
 * therefore look at three places: the pending rows, the requests the fake service recorded, and
 * the dialogs, snack bar and sounds shown to the user. Page openings are caught by a replaced
 * opener, so no second page appears. A state must have run initState() before it is scanned into,
 * which ekran() takes care of.
 */
#include "../BelgeGirisOrtami.h"
#include "BekleyenSatirlar.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "sevk_islemleri/TalepKarsilamaPage.h"
#include "sevk_islemleri/TalepKarsilamaPageState.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QToolButton>
#include <QTreeView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString listeYolu = QStringLiteral("/api/Belge/TalepListele");
const QString transferYolu = QStringLiteral("/api/Belge/DepoTransferi");

// One demand line of slip T-1: 5 of item 7 asked from warehouse 2 for warehouse 6, 2 met.
QVariantMap talep(qint64 ref = 901, const QVariantMap &ek = {})
{
    // AMOUNT 5 less MEETAMNT 2 leaves 3 open, the limit most scan tests below work against.
    // Warehouse 2 gives and warehouse 6 receives.
    QVariantMap t { { "LOGICALREF", ref }, { "FICHENO", "T-1" }, { "DATE_", "2026-12-01T10:00:00" }, { "STATUS", 1 },
        { "ITEMREF", 7 }, { "UOMREF", 1 }, { "AMOUNT", 5.0 }, { "MEETAMNT", 2.0 }, { "STOCK_NAME", "Çay" },
        { "UNITLINE_NAME", "ADET" }, { "SOURCEINDEX", 2 }, { "DF_SOURCEINDEX", 6 }, { "MEET_WAREHOUSE", "Merkez" },
        { "TALEP_EDEN_AMBAR", "Şube" } };
    // Entries in ek overwrite the defaults key by key, so a test names just what differs, such as
    // STATUS 2 on an otherwise equal line.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

} // namespace

// Demand lines listed by slip and fulfilled by one warehouse transfer, through the states.
class TalepKarsilamaTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Holds the scripted replies to dialogs and the list of what was asked.
    std::unique_ptr<KwBetik> m_betik;
    // Shared with the sound recorder; calinanlar collects the played files in order.
    std::shared_ptr<KayitSesOynatici::Kayit> m_ses;
    // Stands in for the page as the state's context widget, so the state can be tested without
    // building a page.
    std::unique_ptr<QWidget> m_baglam;
    // Class name and arguments of each page the code asked to open.
    QList<QPair<QString, QVariantMap>> m_acilan;
    // What the replaced opener hands back as the user's choice in the stock picker.
    QVariantList m_secilen;

    // Gives a state that is ready for scans. The context is set before initState(), and waiting
    // for it matters because pending rows from earlier are loaded there: eskiSatirlar() reads them
    // straight after this returns.
    std::unique_ptr<TalepKarsilamaPageState> ekran(const QList<QVariantMap> &satirlar = { talep() })
    {
        auto s = std::make_unique<TalepKarsilamaPageState>(satirlar);
        s->baglam = m_baglam.get();
        bekle(s->initState());
        return s;
    }
    // Waits twice, because the search returning does not mean the add it queued is written.
    // Without the second wait a test could read the pending rows too early.
    static void tara(TalepKarsilamaPageState &s, const QString &metin)
    {
        bekle(s.stokAra(metin));
        bekle(s.tarama.eklemelerBitsin());
    }
    // slip T-1's pending lines
    static qint64 bekleyenId(const QString &fis = L("T-1"))
    {
        // Pending rows carry this number in ORDFICHEREF. It is derived from the kind of work and
        // the slip number, so two slips get separate sets of rows.
        return BekleyenSatirlar::kimlik({ BekleyenTur::TalepKarsilama, fis });
    }
    static QList<QVariantMap> bekleyenler() { return BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId())); }
    // Reading also closes the dialogs, so each call returns just the warnings raised since the
    // previous one. A test that needs the texts twice has to keep the result.
    static QStringList uyarilar()
    {
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
    // An empty list when no bar is showing, so callers can use contains() without a null check.
    static QStringList snackMetni()
    {
        return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
    }

private Q_SLOTS:
    // Texts are compared in Turkish below, some of them literally, so the language must be loaded
    // before the first page or state is made.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_ses = KayitSesOynatici::kur();
        m_baglam = std::make_unique<QWidget>();
        // One test object serves all slots, so entries of the previous test would still be here.
        m_acilan.clear();
        m_secilen.clear();
        // Transfers succeed unless a test scripts something else later; a later script for the
        // same path takes over.
        m_o->servis->sonucVer(transferYolu, 1);
        // Records the request and returns at once. The stock picker answers with m_secilen, read
        // at the time of opening, so a test may fill it after init(); other pages return an
        // invalid value.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            if (sinif == QLatin1String("StokListePage"))
                co_return m_secilen;
            co_return QVariant();
        };
    }
    // Dialogs and the snack bar are closed first, while the widgets they belong to still exist.
    // The environment was made first and goes last, as the rest was built on top of it.
    void cleanup()
    {
        uyarilar();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        m_baglam.reset();
        KayitSesOynatici::kaldir();
        m_o.reset();
    }

    // Lines with STATUS 1 and 2 are kept, and 0, 3 and 4 are left out. Of six lines that leaves
    // 901 and 903 on T-1 and 905 on T-2, so two groups with two rows and one.
    void liste()
    {
        m_o->servis->sonucVer(listeYolu, 1,
            QVariantList { talep(901), talep(902, { { "STATUS", 0 } }), talep(903, { { "STATUS", 2 } }),
                talep(904, { { "STATUS", 3 } }), talep(905, { { "FICHENO", "T-2" }, { "STATUS", 2 } }),
                talep(906, { { "STATUS", 4 } }) });
        KarislanacakTalepFisleriPageState s;
        s.aranan = L("çay");
        // The default range spans 20 days.
        QCOMPARE(s.tarih1.daysTo(s.tarih2), 20);
        bekle(s.talepFisleriMetod());
        const QMap<QString, QString> f = m_o->servis->isteklerYolu(listeYolu).first().form;
        QCOMPARE(f.value("karsilamaTuru"), L("2"));
        QCOMPARE(f.value("talepEdenAmbar"), L("-1"));
        QCOMPARE(f.value("karsilayanAmbar"), L("-1"));
        QCOMPARE(f.value("aranan"), L("çay"));
        QCOMPARE(f.value("tarih1"), KavTarih::servisMetni(s.tarih1));
        const QList<QList<QVariantMap>> g = s.gruplar();
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.at(0).size(), 2);
        QCOMPARE(g.at(0).at(1).value("LOGICALREF").toInt(), 903);
        QCOMPARE(g.at(1).first().value("LOGICALREF").toInt(), 905);

        // "Karşıla" opens exactly that slip's rows, and the list is read again after it
        bekle(s.talepKarsilamaSayfasi(g.at(1)));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, L("TalepKarsilamaPage"));
        QCOMPARE(m_acilan.first().second.value("satirlar").toList().size(), 1);
        // One request from the first load and one after the opened page returned.
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);

        // A failure leaves the three rows alone, while a successful empty list clears them. If the
        // two were treated alike, a short outage would look like no open demand.
        m_o->servis->sonucVer(listeYolu, 99, L("hata"));
        bekle(s.talepFisleriMetod());
        QCOMPARE(s.satirlar.size(), 3);
        m_o->servis->sonucVer(listeYolu, 1, QVariantList());
        bekle(s.talepFisleriMetod());
        QVERIFY(s.satirlar.isEmpty());
    }

    // A failed load keeps the rows on the page under the error bar, never "Kayıt bulunamadı";
    // only a call that went through with no payload is an empty list. "Tekrar Dene" lists again.
    void sayfaHatadaSatirlariKorur_data()
    {
        QTest::addColumn<int>("durum"); // answer's status when it fails
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QVariant>("govde");
        QTest::addColumn<bool>("hata");
        QTest::newRow("path not served") << 404 << 99 << QVariant() << true;
        QTest::newRow("refused, no payload") << 200 << 99 << QVariant() << true;
        QTest::newRow("answer is no list") << 200 << 99 << QVariant(L("hata")) << true;
        QTest::newRow("went through, no payload") << 200 << 1 << QVariant() << false;
    }
    void sayfaHatadaSatirlariKorur()
    {
        QFETCH(int, durum);
        QFETCH(int, sonuc);
        QFETCH(QVariant, govde);
        QFETCH(bool, hata);
        // The handler reads this flag at each request, so one page can load well, then fail, then
        // recover without scripting the path again.
        bool bozuk = false;
        m_o->servis->isleyici(listeYolu, [&](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = bozuk ? sonuc : 1;
            s.SonucJSON = bozuk ? govde : QVariant(QVariantList { talep(901) });
            // Only the refused answers carry a message; a 404 has none, which decides below
            // whether a reason is shown.
            if (bozuk && sonuc != 1 && durum == 200)
                s.SonucMesaji = QStringLiteral("Talep servisi kapalı");
            FakeService::Cevap c = FakeService::sonuc(s);
            c.status = bozuk ? durum : 200;
            return c;
        });
        KarislanacakTalepFisleriPage sayfa;
        auto *tablo = sayfa.findChild<KwAdvancedTable *>(L("talepTablosu"));
        QVERIFY(tablo);
        // The page lists by itself when built; this waits for that first good load, so there is a
        // row to keep.
        QTRY_COMPARE(tablo->dataSource().size(), 1);
        bozuk = true;
        // Counted after the good load and before the failing one, so files already in the folder
        // do not disturb the check for one new log.
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        sayfa.findChild<QPushButton *>(L("listeleButonu"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);
        if (!hata) {
            // an empty answer is an empty grid
            QTRY_VERIFY(tablo->dataSource().isEmpty());
            QVERIFY(!sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
            return;
        }
        QTRY_VERIFY(sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
        QCOMPARE(sayfa.findChild<QLabel *>(L("yuklemeHatasiMetni"))->text(), L("Liste yüklenemedi."));
        QCOMPARE(tablo->dataSource().size(), 1);
        // the service's text when it sent one (a code other than 1 carries it here), logged once
        QLabel *neden = sayfa.findChild<QLabel *>(L("yuklemeHatasiNedeni"));
        // The reason label is missing altogether when the service sent no text, hence the null
        // check. For 404 the expected text is empty; for the two refusals with status 200 it is
        // the service's message.
        QCOMPARE(neden ? neden->text() : QString(), sonuc != 1 && durum == 200 ? L("Talep servisi kapalı") : QString());
        QCOMPARE(sayfa.findChild<QLabel *>(L("yuklemeHatasiKalan"))->text(),
            Static::getLangData(L("Gösterilen kayıtlar önceki yüklemeden.")));
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);

        // The third request succeeds, which must both remove the error bar and leave one row, not
        // add the reloaded row to the kept one.
        bozuk = false;
        sayfa.findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 3);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
        QCOMPARE(tablo->dataSource().size(), 1);
    }

    // The grid groups the lines by slip under the slip's number and date; each group's
    // "Karşıla" opens exactly the rows of its slip.
    void gruplardanKarsilama()
    {
        // 904 has STATUS 3 and gets no place in a group, so T-1 holds 901 and 903 although 902 of
        // T-2 stands between them in the answer.
        m_o->servis->sonucVer(listeYolu, 1,
            QVariantList { talep(901), talep(902, { { "FICHENO", "T-2" }, { "DATE_", "2026-12-03T08:00:00" } }),
                talep(903, { { "STATUS", 2 } }), talep(904, { { "STATUS", 3 } }) });
        KarislanacakTalepFisleriPage sayfa;
        sayfa.resize(1000, 700);
        sayfa.show();
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>(L("grupEylemi")).size(), 2);
        const QAbstractItemModel *gruplar = sayfa.findChild<KwAdvancedTable *>(L("talepTablosu"))->grupAgaci()->model();
        QStringList basliklar;
        for (int i = 0; i < gruplar->rowCount(); ++i)
            basliklar << gruplar->index(i, 0).data().toString();
        QCOMPARE(basliklar.size(), 2);
        QVERIFY2(basliklar.at(0).startsWith(L("T-1 - ")), qPrintable(basliklar.join(L("|"))));
        // The header takes its date from the lines: 2026-12-03T08:00:00 is shown as 03.12.2026.
        QVERIFY2(basliklar.at(1).startsWith(L("T-2 - 03.12.2026")), qPrintable(basliklar.join(L("|"))));
        QStringList acilanlar;
        for (QToolButton *b : sayfa.findChildren<QToolButton *>(L("grupEylemi"))) {
            QCOMPARE(b->text(), L("Karşıla"));
            // Cleared before each click, so the wait below counts the opening caused by this
            // button alone.
            m_acilan.clear();
            b->click();
            QTRY_COMPARE(m_acilan.size(), 1);
            QStringList refler;
            for (const QVariant &v : m_acilan.first().second.value("satirlar").toList())
                refler << v.toMap().value("LOGICALREF").toString();
            acilanlar << refler.join(L(","));
        }
        // findChildren() gives no promise to follow the order on screen, so the results are sorted
        // before comparing; what counts is which rows go together.
        acilanlar.sort();
        QCOMPARE(acilanlar, (QStringList { L("901,903"), L("902") }));
    }

    // 5 demanded, 2 met: three scans pass, a fourth is refused, then one transfer goes.
    void karsilamaVeKayit()
    {
        auto s = ekran();
        // The state asks its page to close through this signal; it must come once after a good
        // save and not at all after a refusal.
        QSignalSpy kapat(s.get(), &TalepKarsilamaPageState::kapat);
        for (int i = 0; i < 3; ++i)
            tara(*s, L("C1"));
        // Also empties the list of dialogs, so the warning found next belongs to the fourth scan.
        QVERIFY(uyarilar().isEmpty());
        tara(*s, L("C1"));
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QTRY_VERIFY(!m_ses->calinanlar.isEmpty() && m_ses->calinanlar.last().endsWith(L("barkod-hata.mp3")));
        // an accepted scan is silent here: only the refusal sounded
        QCOMPARE(m_ses->calinanlar.size(), 1);
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        // Three scans of the same item grow one pending row, 1 + 1 + 1 = 3, and the refused fourth
        // leaves it untouched.
        QCOMPARE(l.first().value("AMOUNT").toDouble(), 3.0);
        QCOMPARE(l.first().value("CLIENTREF").toLongLong(), -1);
        QCOMPARE(l.first().value("TRCODE").toLongLong(), 25);
        // This ties the pending row to the demand line it fulfils; the same reference must arrive
        // in the transfer below.
        QCOMPARE(l.first().value("DEMAND_LINE_REF").toLongLong(), 901);
        // the quantity of the latest add to the line
        QCOMPARE(l.first().value("DEMPEGGEDAMNT").toDouble(), 1.0);

        // The header is edited in the state and read at saving, where FIS_NO becomes FICHENO and
        // ACIKLAMA1 becomes GENEXP1.
        s->baslik.insert("FIS_NO", "TR-9");
        s->baslik.insert("ACIKLAMA1", "raf 4");
        bekle(s->kaydet());
        const QList<FakeService::Istek> g = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(g.size(), 1);
        // Source and target follow the demand line, from SOURCEINDEX 2 to DF_SOURCEINDEX 6;
        // swapping them would send the goods the wrong way.
        QCOMPARE(g.first().form.value("kaynak_depo"), L("2"));
        QCOMPARE(g.first().form.value("hedef_depo"), L("6"));
        // The slip travels as JSON text inside one form field: a list with one entry, holding the
        // header under ORDER_FICHE and the lines under ORDER_DETAILS.
        const QVariantList siparisler = KavJson::parse(g.first().form.value("eklenecek_siparisler").toUtf8()).toList();
        QCOMPARE(siparisler.size(), 1);
        const QVariantMap fis = siparisler.first().toMap().value("ORDER_FICHE").toMap();
        QCOMPARE(fis.value("TRCODE").toLongLong(), 25);
        QCOMPARE(fis.value("PK_ID").toLongLong(), -99);
        QCOMPARE(fis.value("M_TYPE").toLongLong(), 99);
        QCOMPARE(fis.value("IS_SYNC").toLongLong(), 1);
        QCOMPARE(fis.value("FICHENO").toString(), L("TR-9"));
        QCOMPARE(fis.value("GENEXP1").toString(), L("raf 4"));
        const QVariantList detay = siparisler.first().toMap().value("ORDER_DETAILS").toList();
        QCOMPARE(detay.size(), 1);
        QCOMPARE(detay.first().toMap().value("AMOUNT").toDouble(), 3.0);
        QCOMPARE(detay.first().toMap().value("DEMAND_LINE_REF").toLongLong(), 901);
        // Pending rows go once the service has accepted; left behind, they would count against the
        // demand at the next scan.
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(kapat.size(), 1);
        QVERIFY(snackMetni().contains(Static::getLangData(L("islem_basarili"))));
    }

    // After a refusal the scanned work has to survive: the row stays, the page stays open, and the
    // service's reason is shown with the note that nothing was saved.
    void kayitReddi()
    {
        auto s = ekran();
        QSignalSpy kapat(s.get(), &TalepKarsilamaPageState::kapat);
        tara(*s, L("C1"));
        m_o->servis->sonucVer(transferYolu, 99, QVariant(), L("Talep kapanmış"));
        bekle(s->kaydet());
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(kapat.size(), 0);
        QVERIFY(snackMetni().contains(L("Talep kapanmış\n") + Static::getLangData(L("Hiçbir şey kaydedilmedi."))));
    }

    // Nothing scanned: no empty transfer is sent.
    void bosKayit()
    {
        auto s = ekran();
        // Scripts a yes to the coming alert. Even then no transfer may go out, and the list of
        // questions shows that exactly one alert was asked.
        m_betik->onay(true);
        bekle(s->kaydet());
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QVERIFY(m_o->servis->isteklerYolu(transferYolu).isEmpty());
    }

    // An edit sets the new quantity in place of the old one. After one scan, 3 is accepted because
    // it equals what is open; added to the scanned 1 it would be 4 and refused. 4 is above the
    // limit, so the row keeps its 1.
    void duzenleme_data()
    {
        QTest::addColumn<double>("yeni");
        QTest::addColumn<double>("kalan");
        QTest::newRow("to 4: above what is open") << 4.0 << 1.0;
        QTest::newRow("to 3: all that is open") << 3.0 << 3.0;
    }
    void duzenleme()
    {
        QFETCH(double, yeni);
        QFETCH(double, kalan);
        auto s = ekran();
        tara(*s, L("C1"));
        // The row is edited in its JSON form, the shape detayGuncelle() takes.
        QVariantMap satir = s->taranan().DETAYLAR.first().toJson();
        satir.insert("AMOUNT", yeni);
        bekle(s->detayGuncelle(satir));
        QCOMPARE(bekleyenler().first().value("AMOUNT").toDouble(), kalan);
        // A warning is expected exactly when the edit did not take hold.
        QCOMPARE(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))), yeni != kalan);
    }

    // The demand is in unit 2, while the scan of C1, accepted elsewhere for a demand in unit 1,
    // does not match it. The item alone is not enough: a mismatch in unit is reported as a wrong
    // product and writes no row.
    void yanlisBirim()
    {
        BelgeGirisOrtami::sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (2,'KL','KOLI')");
        auto s = ekran({ talep(901, { { "UOMREF", 2 } }) });
        tara(*s, L("C1"));
        QVERIFY(bekleyenler().isEmpty());
        QVERIFY(uyarilar().contains(Static::getLangData(L("yanlis_urun_girisi"))));
    }

    // The warehouse transfer entry's pending line and another demand slip's scan are not this
    // slip's: they are not shown, not counted against its demand, not sent and not deleted.
    void baskaFislerinSatirlari()
    {
        // A row under -99, for another item, with the same TRCODE and CLIENTREF as this work; just
        // ORDFICHEREF tells it apart.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", -99 }, { "CLIENTREF", -1 }, { "STOCKREF", 8 }, { "TRCODE", 25 } });
        {
            // T-2 has 5 - 4 = 1 open, so a single scan fills it. The block ends this state before
            // T-1 is opened, while its pending row stays in the database.
            auto t2 = ekran({ talep(902, { { "FICHENO", "T-2" }, { "MEETAMNT", 4.0 } }) });
            tara(*t2, L("C1"));
            QCOMPARE(t2->taranan().DETAYLAR.size(), 1);
        }
        auto s = ekran();
        QVERIFY(s->taranan().DETAYLAR.isEmpty());
        // 3 open on T-1: all three scans pass though T-2 holds one of the same item
        for (int i = 0; i < 3; ++i)
            tara(*s, L("C1"));
        // Summed over the rows, so the check holds however the scans are split among them.
        double miktar = 0;
        for (const QVariantMap &b : bekleyenler())
            miktar += b.value("AMOUNT").toDouble();
        QCOMPARE(miktar, 3.0);
        bekle(s->kaydet());
        const QVariantList giden = KavJson::parse(
            m_o->servis->isteklerYolu(transferYolu).first().form.value("eklenecek_siparisler").toUtf8())
                                       .toList()
                                       .first()
                                       .toMap()
                                       .value("ORDER_DETAILS")
                                       .toList();
        for (const QVariant &g : giden)
            QCOMPARE(g.toMap().value("DEMAND_LINE_REF").toLongLong(), qint64(901));
        QVERIFY(bekleyenler().isEmpty());
        // Saving T-1 deletes by its own key, so the other two rows must still be there.
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF = -99")).size(), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId(L("T-2")))).size(), 1);
    }

    // A lost answer keeps the slip as it went: the retry posts it again unchanged, so the ERP
    // books the fulfilment once.
    void kayipCevap()
    {
        auto s = ekran();
        tara(*s, L("C1"));
        // The service does the work and then cuts the line, so the client cannot know that the
        // transfer was booked. The fault hits this request; the next one is answered.
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        bekle(s->kaydet());
        QCOMPARE(bekleyenler().size(), 1);
        bekle(s->kaydet());
        const auto istekler = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(istekler.size(), 2);
        // The whole form is compared, since any field made anew for the retry, such as a number or
        // a time, would make it look like a second transfer.
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        QVERIFY(bekleyenler().isEmpty());
    }

    // Lines scanned before each slip kept its own lines go to the slip whose demand line
    // they answer.
    void eskiSatirlar()
    {
        // The key built without a slip number, under which such older rows lie.
        const qint64 eski = BekleyenSatirlar::kimlik({ BekleyenTur::TalepKarsilama, QString() });
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", eski }, { "CLIENTREF", -1 }, { "DEMAND_LINE_REF", 901 },
            { "AMOUNT", 2.0 }, { "TRCODE", 25 } });
        BelgeGirisOrtami::satirYaz(
            { { "ORDFICHEREF", eski }, { "CLIENTREF", -1 }, { "DEMAND_LINE_REF", 902 }, { "TRCODE", 25 } });
        auto s = ekran();
        // Opening T-1 moves the row for 901 to the slip's own key. The row for 902 answers no line
        // of this slip, so it stays under the old key for the slip it belongs to.
        QCOMPARE(s->taranan().DETAYLAR.size(), 1);
        QCOMPARE(bekleyenler().first().value("DEMAND_LINE_REF").toLongLong(), qint64(901));
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(eski)).size(), 1);
    }

    // Rows chosen in the picker are checked one after the other: the second sees the first.
    void secicidenGelenler()
    {
        // Gives item 7 a second unit, so the scan finds two candidates and asks through the picker
        // instead of adding at once.
        BelgeGirisOrtami::sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (2,'KL','KOLI')");
        BelgeGirisOrtami::sql(
            "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (72,7,2,12,1)");
        // Runs after both inserts, so the view is created with the new unit in place.
        BllViewStokKarti().createStokKartiView(true);
        // Two picks of 2 against 3 open: the first fits, the second would make 4 and is refused.
        // Checked side by side against the same 3, both would pass.
        m_secilen = { BelgeGirisOrtami::urun(7, { { "AMOUNT", 2.0 } }), BelgeGirisOrtami::urun(7, { { "AMOUNT", 2.0 } }) };
        auto s = ekran();
        tara(*s, L("C1"));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, L("StokListePage"));
        QCOMPARE(m_acilan.first().second.value("bulunanUrunler").toList().size(), 2);
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(bekleyenler().first().value("AMOUNT").toDouble(), 2.0);
        QVERIFY(uyarilar().contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
    }

    // Title and state label are built from the demand line itself, so no service answer is
    // scripted. Labels are checked for STATUS 1, 2 and 3, which mean approved, being met and met.
    void baslikVeEtiketler()
    {
        TalepKarsilamaPageState s({ talep() });
        QCOMPARE(s.baslikMetni(), L("T-1 - 01.12.2026"));
        // the header drawer is headed "Malzeme fişleri" and has a close button
        {
            TalepKarsilamaPage sayfa({ talep() });
            QCOMPARE(sayfa.findChild<QLabel *>(L("filtreBasligi"))->text(), Static::getLangData(L("Malzeme fişleri")));
            QVERIFY(sayfa.findChild<QToolButton *>(L("cekmeceKapat")));
        }
        QCOMPARE(TalepKarsilamaPageState::durumEtiketi(talep()), L("Onaylandı"));
        QCOMPARE(TalepKarsilamaPageState::durumEtiketi(talep(1, { { "STATUS", 2 } })), L("Karşılanıyor"));
        QCOMPARE(TalepKarsilamaPageState::durumEtiketi(talep(1, { { "STATUS", 3 } })), L("Karşılandı"));
    }

    // The demand panel shows each item's picture while the pictures are on; a tap on one
    // asks the service for that item's pictures.
    void talepResimleri()
    {
        TalepKarsilamaPage sayfa({ talep() });
        QTRY_COMPARE(sayfa.findChildren<QWidget *>(L("talepSatiri")).size(), 1);
        QWidget *satir = sayfa.findChildren<QWidget *>(L("talepSatiri")).first();
        // Found by name as a plain widget and then cast, so the check after it fails if the
        // picture is there but cannot be tapped.
        auto *resim = qobject_cast<KwTiklanabilir *>(satir->findChild<QWidget *>(L("urunKucukResmi")));
        QVERIFY(resim);
        QTest::mouseClick(resim, Qt::LeftButton);
        const QString yol = QStringLiteral("/api/DigerIslemler/ResimListele");
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        // The request names the item by ITEMREF, not the demand line by LOGICALREF; 901 here would
        // ask for the pictures of something else.
        QCOMPARE(m_o->servis->isteklerYolu(yol).first().form.value("source_ref"), talep().value("ITEMREF").toString());
        QCOMPARE(m_o->servis->isteklerYolu(yol).first().form.value("image_type"), L("1"));
        // Turning pictures off removes the thumbnail but must keep the demand row, and the second
        // click brings the picture back.
        sayfa.findChild<QToolButton *>(L("resimButonu"))->click();
        QTRY_VERIFY(!sayfa.findChild<QWidget *>(L("urunKucukResmi")));
        QCOMPARE(sayfa.findChildren<QWidget *>(L("talepSatiri")).size(), 1);
        sayfa.findChild<QToolButton *>(L("resimButonu"))->click();
        QTRY_VERIFY(sayfa.findChild<QWidget *>(L("urunKucukResmi")));
    }

    // Leaving the page during a save must neither stop the save nor touch a state that is gone.
    // The rest of the coroutine therefore has to do without the destroyed object.
    void kayitBeklerkenKapanir()
    {
        auto s = ekran();
        tara(*s, L("C1"));
        // The answer takes 200 ms and the state is destroyed after 50, so the request is already
        // on its way and its answer still open. Keep the wait well below the delay, or the test no
        // longer covers this case.
        m_o->servis->yavasGecikmeMs = 200;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // The task is held here, apart from the state, so it can still be watched after the reset.
        auto t = s->kaydet();
        QTest::qWait(50);
        s.reset();
        QTRY_VERIFY_WITH_TIMEOUT(t.isReady(), 30000);
        // the service took it: its lines are gone all the same
        QVERIFY(bekleyenler().isEmpty());
    }
};

KAV_TEST(TalepKarsilamaTest)
#include "tst_TalepKarsilamaTest.moc"
