/*
 * Exercises the state behind the cylinder document screen without its page: texts are scanned in,
 * refused cards are gathered, lines are edited, and the document is saved as a customer dispatch
 * ("MU") or a warehouse transfer ("DT"). A typical test stores cards, settings and service
 * answers, opens a state with durum(), waits for its coroutines with bekle(), then checks the
 * stored lines, the requests sent and the messages shown. Dialog answers are queued in KwBetik
 * before the step that asks for them. Page openings go to a replaceable coroutine that init()
 * resets.
 */
#include "FaturaFisIslemleriTupPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SahteBarkodTarayici.h"
#include "TupBelgeOrtami.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString riskYolu = QStringLiteral("/api/Musteri/CariRiskLimitiGetir");

// The ERP's risk record of a customer already over every limit by 10.
QVariantMap riskAsimi(qint64 eylem)
{
    QVariantMap r;
    for (const char *a : { "ACCRISKLIMIT", "CSTCSRISKLIMIT", "MYCSRISKLIMIT", "DESPRISKLIMIT", "ORDRISKLIMIT",
             "ORDRISKLIMITSUGG", "CSTCSCIRORISKLIMIT", "DESPRISKLIMITSUG", "ACCRSKBLNCED", "CSTCSRSKBLNCED",
             "MYCSRSKBLNCED", "DESPRSKBLNCED", "ORDRSKBLNCED", "ORDRSKBLNCEDSUG", "CSTCSCIRORSKBLNCED",
             "DESPRSKBLNCEDSUG", "CSTCSOWNRISKTOTAL", "MYCSRISKTOTAL", "DESPRISKTOTAL", "ORDRISKTOTAL",
             "ORDRISKTOTALSUGG", "CSTCSCIRORISKTOTAL", "DESPRISKTOTALSUG" })
        r.insert(L(a), 0.0);
    // All the limits and the other totals are zero, so this one total of 10 against a limit of 0
    // is the whole excess.
    r.insert(L("ACCRISKTOTAL"), 10.0);
    r.insert(L("RISKTYPES1"), 1);
    r.insert(L("RISKCTRLTYPE"), 1);
    r.insert(L("CSDOWNSRISK"), 0);
    r.insert(L("CSCIRODOWNSRISK"), 0);
    // The action decides what a save does about the excess: bosVeRiskli() passes 2 and is stopped,
    // riskSorusu() passes 1 and gets a question to answer.
    r.insert(L("ACCRISKOVER"), eylem);
    return r;
}

// Every snack bar shown, in order, as "title / message".
class SnackKaydi : public QObject
{
public:
    // Installed on the application, the filter sees the Show event of a bar no matter which code
    // creates it.
    SnackKaydi() { qApp->installEventFilter(this); }
    ~SnackKaydi() override { qApp->removeEventFilter(this); }
    QStringList mesajlar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *b = qobject_cast<KwSnackBar *>(o)) {
                const QLabel *m = b->findChild<QLabel *>(L("kwSnackMesaj"));
                const QLabel *t = b->findChild<QLabel *>(L("kwSnackBaslik"));
                const QString s = (t ? t->text() : QString()) + L(" / ") + (m ? m->text() : QString());
                // A text equal to the one just before it is dropped, so a bar shown twice in a row
                // counts once. The same text after a different one is kept: A, A, B, A is recorded
                // as A, B, A.
                if (mesajlar.isEmpty() || mesajlar.last() != s)
                    mesajlar << s;
            }
        // False lets the event go on to the widget; the filter just watches.
        return false;
    }
};

// Sums each line up as its kind plus its transaction code, in list order: SPECODE "TUP" with
// TRCODE 8 becomes "TUP8". In these tests code 8 is a line going out and code 1 a line coming in.
QStringList ozelKodlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SPECODE").toString() + QString::number(m.value("TRCODE").toLongLong());
    return s;
}

// Reads the saved document headers in key order. An empty list is how the tests see that a save
// wrote nothing.
QList<QVariantMap> basliklar()
{
    return BaseRepository(L("M_ORDER_FICHE")).getAllWithSpecificQuery(L("1=1 order by PK_ID"), {}, false);
}

} // namespace

// The cylinder document screen's state: the scans, the refused cards, the slide actions and
// the save of a customer dispatch or a warehouse transfer.
class FaturaFisIslemleriTupPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TupBelgeOrtami> m_o;
    // Answers dialogs from a queue filled with onay() and keeps the titles asked in sorulanlar.
    // Answers have to be queued before the call that shows the dialog.
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<SnackKaydi> m_snack;
    // Class names of the opened pages in order, filled by the opener that init() installs.
    QStringList m_acilan;

    // Opens a state and waits for initState() before handing it over, so the settings, lists and
    // lines that the opening reads must be in place before this call. A transfer gets the customer
    // -1, and vade = false stands for an overdue customer.
    std::unique_ptr<FaturaFisIslemleriTupPageState> durum(const QString &modul = L("MU"), bool vade = true)
    {
        const M_CLCARD c = modul == QLatin1String("DT") ? TupBelgeOrtami::cari(-1) : TupBelgeOrtami::cari();
        auto s = std::make_unique<FaturaFisIslemleriTupPageState>(c, modul, vade);
        bekle(s->initState());
        return s;
    }
    // A cylinder transfer of two cards in warehouse 4, S1 scanned, from warehouse 3 to 5.
    std::unique_ptr<FaturaFisIslemleriTupPageState> transferHazirla()
    {
        // Both cards are stored but just S1 is scanned. S2 is left over for a later scan, which
        // shows whether the document still takes changes.
        kartKaydet(1, 4);
        kartKaydet(2, 4);
        auto s = durum("DT");
        bekle(s->tupStokAra(L("S1")));
        s->depoSec("KAYNAK", 3);
        s->depoSec("HEDEF", 5);
        return s;
    }
    // The state number steers what a scan does: here a card in state 4 goes out to a customer, one
    // in state 8 held by customer 42 comes back in, and one in state 200 is refused for its failed
    // test.
    static void kartKaydet(qint64 id, qint64 durum, const QVariantMap &ek = {})
    {
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(id, durum, ek), true);
    }
    // Builds an expected text in the form SnackKaydi records, with both parts passed through the
    // language file as the screen's own texts are.
    static QString snack(const char *baslik, const char *mesaj)
    {
        return Static::getLangData(L(baslik)) + L(" / ") + Static::getLangData(L(mesaj));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<TupBelgeOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_snack = std::make_unique<SnackKaydi>();
        m_acilan.clear();
        // The default page answers nothing, like one closed without a choice. Tests that need a
        // choice put their own opener in place afterwards; this assignment undoes it for the next
        // test.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            co_return QVariant();
        };
        // The customer is stored as well, so code reading M_CLCARD finds the same one that durum()
        // hands over in memory.
        BaseRepository(L("M_CLCARD")).insertOrUpdate(TupBelgeOrtami::cari().toJson());
    }
    void cleanup()
    {
        // Gives pending events 20 ms to run, so work left by the test's last step can end while
        // the objects it uses still exist.
        QTest::qWait(20);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // The objects go in the reverse order of init(), with the environment last.
        m_snack.reset();
        m_betik.reset();
        // The risk tests turn this on in the shared settings. Removing it here, not at the end of
        // those tests, clears it even when a failed check ends one early.
        Static::ayarlarJsonSistem().remove(L("RISK_KONTROL_DURUMU"));
        m_o.reset();
    }

    // ---- opening

    void acilis()
    {
        Static::dovizListesi() << QVariantMap { { "DovizTipi", 1 }, { "Aktif", 1 } };
        auto mu = durum();
        // An unsaved document has a fixed negative key for each module, -101 for MU and -102 for
        // DT. Its lines carry that key in ORDFICHEREF until the document is saved.
        QCOMPARE(mu->getSiparisId(), qint64(-101));
        QCOMPARE(mu->secilenDoviz.value("DovizTipi").toLongLong(), qint64(160));
        // The one currency offered is the active one added above. 160 is chosen all the same,
        // although it is not among those offered.
        QCOMPARE(mu->dovizListesi.size(), 1);
        // the paper wish is flipped off once: a customer without e-documents stays on paper
        QCOMPARE(mu->secenekler.value("KAGIT_FATURA").toBool(), false);
        QCOMPARE(mu->faturaTuru.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(mu->hareketOnSecimi.value(0).value("ID").toLongLong(), qint64(-1));
        QCOMPARE(mu->depoSecimi.value("KAYNAK").toLongLong(), qint64(3));

        // a warehouse the list lacks is offered alone and nameless
        auto dt = durum("DT");
        QCOMPARE(dt->getSiparisId(), qint64(-102));
        // The transfer's list begins with an entry numbered -1, the value that transfer() uses for
        // a warehouse not chosen.
        QCOMPARE(dt->depoListesi.value(0).value("NR").toLongLong(), qint64(-1));
        const QList<QVariantMap> yalniz = dt->getDepolar(3);
        QCOMPARE(yalniz.size(), 1);
        QCOMPARE(yalniz.first().value("NAME").toString(), QString());
        // With -1 no warehouse is singled out, so the whole list comes back.
        QCOMPARE(dt->getDepolar(-1), dt->depoListesi);
    }

    // The customer's currency when it has a known one, else the company's local currency.
    void doviz_data()
    {
        QTest::addColumn<QVariant>("cariDoviz");
        QTest::addColumn<qint64>("yerel");
        QTest::addColumn<qint64>("secilen");
        QTest::newRow("yok") << QVariant() << qint64(160) << qint64(160);
        QTest::newRow("0") << QVariant(0) << qint64(160) << qint64(160);
        QTest::newRow("bilinen") << QVariant(1) << qint64(160) << qint64(1);
        QTest::newRow("bilinmeyen") << QVariant(99) << qint64(160) << qint64(160);
        // Neither the customer's 99 nor the local 77 is in the currency list, so nothing is chosen
        // and the missing key reads as 0.
        QTest::newRow("yerel listede yok") << QVariant(99) << qint64(77) << qint64(0);
    }
    void doviz()
    {
        QFETCH(QVariant, cariDoviz);
        QFETCH(qint64, yerel);
        QFETCH(qint64, secilen);
        // an inactive currency is still chosen, never offered
        Static::dovizListesi() << QVariantMap { { "DovizTipi", 1 }, { "Aktif", 0 } };
        firmaYerelDovizTuru() = yerel;
        M_CLCARD c = TupBelgeOrtami::cari();
        // The row "yok" leaves the field unset, while the row "0" stores a zero; both must fall
        // back to the local currency.
        if (cariDoviz.isValid())
            c.setDeger(L("CCURRENCY"), cariDoviz);
        // Built directly instead of through durum(), so dovizGetir() runs alone, without the rest
        // of initState().
        FaturaFisIslemleriTupPageState s(c, L("MU"), true);
        s.dovizGetir();
        QCOMPARE(s.secilenDoviz.value("DovizTipi").toLongLong(), secilen);
        QVERIFY(s.dovizListesi.isEmpty());
    }

    // ---- scanning

    void urunTaramasi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("vade");
        QTest::addColumn<QStringList>("satirlar");
        // The prefix gives the direction: "p!G2" brings the product in as P1 and "pG2" sends it
        // out as P8. For an overdue customer both are refused, the incoming one too.
        QTest::newRow("p! giris") << "p!G2" << true << QStringList { "P1" };
        QTest::newRow("p cikis") << "pG2" << true << QStringList { "P8" };
        QTest::newRow("p! vadesi gecmis") << "p!G2" << false << QStringList();
        QTest::newRow("p vadesi gecmis") << "pG2" << false << QStringList();
    }
    void urunTaramasi()
    {
        QFETCH(QString, metin);
        QFETCH(bool, vade);
        QFETCH(QStringList, satirlar);
        auto s = durum("MU", vade);
        bekle(s->tupStokAra(metin));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), satirlar);
        if (!vade)
            QCOMPARE(m_snack->mesajlar,
                QStringList { snack("Uyarı", "Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor.") });
        QCOMPARE(s->aramaMetni, QString());
    }

    // Several items open the picker; each row it gives becomes a line.
    void urunSecici()
    {
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            // The picker hands back everything it was given, as if the user had chosen all of it.
            // "G1" finds two items, hence two P8 lines.
            co_return a.value("bulunanUrunler").toList();
        };
        auto s = durum();
        bekle(s->tupStokAra(L("pG1")));
        QCOMPARE(m_acilan, QStringList { "StokListePage" });
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), (QStringList { "P8", "P8" }));
        QVERIFY(m_snack->mesajlar.isEmpty());
        bekle(s->tupStokAra(L("pYOK")));
        QCOMPARE(m_snack->mesajlar, QStringList { snack("bilgi", "urun_bulunamadi") });
    }

    // Only separators and blanks: nothing is searched; the field is cleared and focused.
    void bosTarama()
    {
        kartKaydet(1, 4);
        auto s = durum();
        // odakIstegi is a counter, so the focus request is seen as a step of one from the value
        // before the scan.
        const int odak = s->odakIstegi;
        s->aramaMetni = L("\r  \r\r ");
        bekle(s->tupStokAra());
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
        QCOMPARE(s->aramaMetni, QString());
        QCOMPARE(s->odakIstegi, odak + 1);
        // the first part that is not blank is the one searched
        bekle(s->tupStokAra(L("\r \rS1\rX")));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), QStringList { "TUP8" });
    }

    // An exchange label without a card registers nothing while the mode is off.
    void degisimKapali()
    {
        auto s = durum();
        // The label has seven parts, as many as the one that registers a card in degisimAcik().
        // What differs is that degisimTupuAktif() has not been called.
        bekle(s->tupStokAra(L("X1\rA\rB\rC\rD\rE\rF")));
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
        QVERIFY(m_o->servis->isteklerYolu(L("/api/OrviaFirmaEntegrasyon/EslestirmeKontrol")).isEmpty());
        QVERIFY(m_o->diyalog->basliklar.isEmpty());
    }

    // With the mode on, a label of seven parts that no card holds is matched by the
    // service, registered as a card of the customer and taken in; the label again finds
    // that card and registers nothing more.
    void degisimAcik()
    {
        const QString kontrol = L("/api/OrviaFirmaEntegrasyon/EslestirmeKontrol");
        // The match answers with item 20, which the new card must then carry as TUP_STOK_ID.
        m_o->servis->sonucVer(kontrol, 1, QVariantMap { { "KAYNAK_REF", 20 } });
        // Answers like a registration: each card sent comes back with its serial number and the ID
        // 77, which must end up on the local card.
        m_o->servis->isleyici(L("/api/TupKimlikKarti/DegisimTupKimlikKartiEkle"), [](const FakeService::Istek &i) {
            QVariantList geri;
            for (const QVariant &k : KavJson::parse(i.form.value(L("eklenecek_tkk_list")).toUtf8()).toList())
                geri << QVariantMap { { "SERI_NO", k.toMap().value("SERI_NO") }, { "ID", 77 } };
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = geri;
            return FakeService::sonuc(s);
        });
        auto s = durum();
        s->degisimTupuAktif();
        QVERIFY(s->degisimModu);
        // The parts are separated by "\r". The first is the serial number, found again as SERI_NO
        // of the card and SPECODE2 of the line.
        const QString etiket = L("X1\rE1\rx\rENT-1\ry\r2020.03\r2012/07/15");
        bekle(s->tupStokAra(etiket));
        // the customer's own cylinder, so it comes in
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), QStringList { "TUP1" });
        QCOMPARE(TupBelgeOrtami::satirlar().value(0).value("SPECODE2").toString(), L("X1"));
        const QList<QVariantMap> kart = BllTupKimlikKarti().getAll({ { "SERI_NO", "X1" } });
        QCOMPARE(kart.size(), 1);
        QCOMPARE(kart.first().value("TUP_STOK_ID").toLongLong(), qint64(20));
        QCOMPARE(kart.first().value("ID").toLongLong(), qint64(77));
        QCOMPARE(m_o->servis->isteklerYolu(kontrol).size(), 1);

        // the card is known now: nothing is registered twice, and it is on the document already
        bekle(s->tupStokAra(etiket));
        // The count stays at 1 because the second scan finds the card stored by the first and has
        // no need to ask the service.
        QCOMPARE(m_o->servis->isteklerYolu(kontrol).size(), 1);
        QCOMPARE(BllTupKimlikKarti().getAll({ { "SERI_NO", "X1" } }).size(), 1);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), 1);
    }

    // The camera's reading is scanned as a typed one; a cancelled camera adds nothing.
    void kamera()
    {
        kartKaydet(1, 4);
        // The fake camera gives its readings in order: an empty one, as after a cancel, then S1.
        SahteBarkodTarayici tarayici({ QString(), L("S1") });
        auto s = durum();
        bekle(s->barkod());
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
        bekle(s->barkod());
        QCOMPARE(tarayici.taramaSayisi(), 2);
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), QStringList { "TUP8" });
    }

    // "#render#" opens the barcode inspection page and adds nothing.
    void renderKodu()
    {
        kartKaydet(1, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("#render#")));
        QCOMPARE(m_acilan, QStringList { "RenderBarcodePage" });
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
        QCOMPARE(s->aramaMetni, QString());
    }

    // A card with a parent raises one alert when scanned. Even with the alert confirmed it makes
    // no line, and it does not enter the list of refused cards either.
    void manifold()
    {
        kartKaydet(1, 4, { { "PARENT_ID", 77 } });
        m_betik->onay(true);
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
        QVERIFY(s->eklenemeyenler.isEmpty());
    }

    // A failed test keeps the cylinder from a customer; a transfer runs its own checks.
    void negatifTest_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<int>("listede");
        QTest::addColumn<QStringList>("ses");
        // For a customer the card enters the refused list with reason 200 and has a sound of its
        // own. The transfer lists nothing and plays the general error sound.
        QTest::newRow("MU") << "MU" << 1 << QStringList { "test_sonucu_negatif_tup.mp3" };
        QTest::newRow("DT") << "DT" << 0 << QStringList { "barkod-hata.mp3" };
    }
    void negatifTest()
    {
        QFETCH(QString, modul);
        QFETCH(int, listede);
        QFETCH(QStringList, ses);
        kartKaydet(1, 200);
        auto s = durum(modul);
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(s->eklenemeyenler.size(), listede);
        if (listede)
            QCOMPARE(s->eklenemeyenler.first().value("EKLENEMEME_NEDEN_ID").toLongLong(), qint64(200));
        // Polled, as the sound need not have been played by the time the scan's coroutine ends.
        QTRY_COMPARE(m_o->sesler(), ses);
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
    }

    // A card refused again keeps one entry with the latest reason.
    void nedenGuncellenir()
    {
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "MU_FARKLI_DEPO_EKLEME_DURUMU", 1 } });
        kartKaydet(1, 5, { { "SON_DURUM_DEPO_ID", 9 } });
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(s->eklenemeyenler.size(), 1);
        QCOMPARE(s->eklenemeyenler.first().value("EKLENEMEME_NEDEN_ID").toLongLong(), qint64(4));
        // Called directly with another reason for the same card: the entry is found by its card
        // and its reason changes from 4 to 1, with no second entry.
        s->eklenemeyenTupListesineKayitEkle(TupBelgeOrtami::kart(1, 5), 1);
        QCOMPARE(s->eklenemeyenler.size(), 1);
        QCOMPARE(s->eklenemeyenler.first().value("EKLENEMEME_NEDEN_ID").toLongLong(), qint64(1));
        // added anyway from the bottom bar: off the list
        bekle(s->eklenemeyenlerdenCikar({ TupBelgeOrtami::kart(1, 5) }));
        QVERIFY(s->eklenemeyenler.isEmpty());
    }

    // Scans started before the earlier ones finished run in turn: none is dropped and one
    // card scanned twice is one line.
    void ustUsteTaramalar()
    {
        kartKaydet(1, 4);
        kartKaydet(2, 4);
        auto s = durum();
        // The three scans are started without waiting. The second S1 has to see the line of the
        // first; if they overlapped, both could find the document without S1 and each add a line.
        auto a = s->tupStokAra(L("S1"));
        auto b = s->tupStokAra(L("S1"));
        auto c = s->tupStokAra(L("S2"));
        bekle(std::move(a));
        bekle(std::move(b));
        bekle(std::move(c));
        const QList<QVariantMap> l = TupBelgeOrtami::satirlar("SPECODE='TUP'");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.value(0).value("SPECODE2").toString(), L("S1"));
        QCOMPARE(l.value(1).value("SPECODE2").toString(), L("S2"));
        QCOMPARE(s->satirGruplari.size(), 2);
    }

    // A stage chosen by hand skips the checks, yet an overdue customer gets nothing given out.
    void elleHareketVadesiGecmis_data()
    {
        QTest::addColumn<qint64>("hareket");
        QTest::addColumn<QStringList>("satirlar");
        // Movement 22 gives the cylinder out and is refused for the overdue customer, while 23
        // takes it in and writes a line with code 1.
        QTest::newRow("cikis reddedilir") << qint64(22) << QStringList();
        QTest::newRow("giris gecer") << qint64(23) << QStringList { "TUP1" };
    }
    void elleHareketVadesiGecmis()
    {
        QFETCH(qint64, hareket);
        QFETCH(QStringList, satirlar);
        kartKaydet(1, 5, { { "SON_DURUM_MUSTERI_ID", 42 } });
        auto s = durum("MU", false);
        s->hareketSec(BllTupKimlikKarti().getSabitTupHareketler({ { "ID", hareket } }).value(0));
        QVERIFY(s->secilenHareket);
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar("SPECODE='TUP'")), satirlar);
        if (satirlar.isEmpty())
            QCOMPARE(m_snack->mesajlar,
                QStringList { snack("Uyarı", "Vade kontrolünden dolayı müşteriye tüp çıkışına izin verilmiyor.") });
        // The entry with ID -1 takes the choice back, so secilenHareket becomes empty instead of
        // holding -1.
        s->hareketSec({ { "ID", -1 } });
        QVERIFY(!s->secilenHareket);
    }

    // ---- slide actions

    // A product group goes by its line alone, never a cylinder whose serial reads the same.
    void urunGrubuSil()
    {
        const qint64 pk = TupBelgeOrtami::satirYaz({ { "SPECODE", "P" }, { "TRCODE", 8 } });
        // The cylinder's serial is made equal to the key of the product line. A delete that also
        // compared this number with serials would remove both lines.
        TupBelgeOrtami::satirYaz({ { "SPECODE", "TUP" }, { "TRCODE", 8 }, { "STOCKREF", 20 },
            { "SPECODE2", QString::number(pk) } });
        auto s = durum();
        QCOMPARE(s->satirGruplari.size(), 2);
        QVariantMap urunGrubu;
        // The product group is picked out by its first detail line, so the test does not depend on
        // the order of the groups.
        for (const QVariantMap &g : std::as_const(s->satirGruplari))
            if (g.value("DETAYLAR").toList().value(0).toMap().value("SPECODE") == QVariant("P"))
                urunGrubu = g;
        QVERIFY(!urunGrubu.isEmpty());
        bekle(s->onSlidableActionTap(urunGrubu, L("sil")));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), QStringList { "TUP8" });
        QCOMPARE(s->satirGruplari.size(), 1);
        // the cylinder's group goes with its serial
        bekle(s->onSlidableActionTap(s->satirGruplari.first(), L("sil")));
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
    }

    // The sale action sets LINENO_ to 3 just for the outgoing line of a customer document. An
    // incoming line and a transfer line keep the 1 they were written with.
    void satisTuru_data()
    {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<qint64>("tur");
        QTest::newRow("MU cikis") << "MU" << qint64(8) << qint64(3);
        QTest::newRow("MU giris") << "MU" << qint64(1) << qint64(1);
        QTest::newRow("DT") << "DT" << qint64(8) << qint64(1);
    }
    void satisTuru()
    {
        QFETCH(QString, modul);
        QFETCH(qint64, trCode);
        QFETCH(qint64, tur);
        // The line is written straight to the table, so it must carry the customer and the
        // document key of its module to be listed when the state opens.
        const qint64 cariRef = modul == QLatin1String("DT") ? -1 : 42;
        TupBelgeOrtami::satirYaz({ { "SPECODE", "TUP" }, { "TRCODE", trCode }, { "STOCKREF", 20 },
            { "SPECODE2", "S1" }, { "LINENO_", 1 }, { "CLIENTREF", cariRef },
            { "ORDFICHEREF", modul == QLatin1String("DT") ? -102 : -101 } });
        auto s = durum(modul);
        QCOMPARE(s->satirGruplari.size(), 1);
        bekle(s->onSlidableActionTap(s->satirGruplari.first(), L("satis")));
        QCOMPARE(TupBelgeOrtami::satirlar().value(0).value("LINENO_").toLongLong(), tur);
    }

    void detay()
    {
        kartKaydet(1, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        bekle(s->onSlidableActionTap(s->satirGruplari.value(0), L("detay")));
        QCOMPARE(m_acilan, QStringList { "TupKimlikKartiDetayPage" });
    }

    // A tap on a line opens the line detail with the module's movement types; the type
    // chosen there moves the line in or out, and a detail closed with no choice changes nothing.
    void detayPenceresi_data()
    {
        // A type below zero stands for a page closed without a choice.
        QTest::addColumn<qint64>("yeniTur");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("kapatildi") << qint64(-1) << QStringList { "TUP8" };
        QTest::newRow("giris turu") << qint64(23) << QStringList { "TUP1" };
    }
    void detayPenceresi()
    {
        QFETCH(qint64, yeniTur);
        QFETCH(QStringList, satirlar);
        kartKaydet(1, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        const QVariantMap satir = s->satirGruplari.value(0).value("DETAYLAR").toList().value(0).toMap();
        QCOMPARE(satir.value("SPECODE").toString(), L("TUP"));
        QVariantMap verilen;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            verilen = a;
            if (yeniTur < 0)
                co_return QVariant();
            // The page answers with the line it was given and just the movement type replaced; 23
            // turns TUP8 into TUP1.
            QVariantMap d = a.value("siparisDetay").toMap();
            d.insert(L("TUP_HAREKET_TUR_ID"), yeniTur);
            co_return d;
        };
        bekle(s->detayClick(satir, L("TUP")));
        QCOMPARE(m_acilan, QStringList { "FaturaFisKalemDetayPage" });
        QCOMPARE(verilen.value("mType").toInt(), 3);
        QCOMPARE(verilen.value("tupHareketTurId").toLongLong(), satir.value("TUP_HAREKET_TUR_ID").toLongLong());
        QStringList turler;
        for (const QVariant &t : verilen.value("tupHareketTurleri").toList())
            turler << t.toMap().value("KISA_KOD").toString();
        QVERIFY2(turler.contains(L("MBG")), qPrintable(turler.join(L(","))));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), satirlar);
        // The line is changed in place, so there is still one group and no second line beside the
        // old one.
        QCOMPARE(s->satirGruplari.size(), 1);
    }

    // Closing the screen while the card picker is open: the pick lands nowhere.
    void secimAcikkenKapandi()
    {
        // the screen searches with the cylinder screens' shared options
        Static::staticListe().insert(L("ORVIA_STOK_ARAMA_KRITERLERI"), QVariantList { QVariantMap { { "EK_BARKOD", true } } });
        // Two cards share the code E1, so the search cannot settle on one and opens the picker.
        kartKaydet(1, 4, { { "EK_BARKOD", "E1" } });
        kartKaydet(2, 4, { { "EK_BARKOD", "E1" } });
        auto s = durum();
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // Destroys the state while its own tupStokAra() is suspended on this page. When that
            // coroutine goes on, it must notice this and write no line for the card returned
            // below.
            s.reset();
            co_return TupBelgeOrtami::kart(1, 4);
        };
        // The call is started through a raw pointer because s becomes null in the middle of it.
        // The pointer must not be used after the wait.
        FaturaFisIslemleriTupPageState *ham = s.get();
        bekle(ham->tupStokAra(L("E1")));
        Static::staticListe().remove(L("ORVIA_STOK_ARAMA_KRITERLERI"));
        QVERIFY(!s);
        QVERIFY(TupBelgeOrtami::satirlar().isEmpty());
    }

    // ---- save

    void eklenemeyenVarken()
    {
        // The risk check is switched on so that the empty list of risk requests below shows the
        // save stopped before reaching it.
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        kartKaydet(1, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        s->eklenemeyenTupListesineKayitEkle(TupBelgeOrtami::kart(2, 4), 4);
        bekle(s->kaydet());
        QCOMPARE(m_snack->mesajlar, QStringList { snack("Uyarı", "Eklenemeyen Tüp Listesinde Tüpler Mevcut") });
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 2000);
        QVERIFY(m_o->servis->isteklerYolu(riskYolu).isEmpty());
        QVERIFY(basliklar().isEmpty());
        // The flag must be true after a refused save, just as transfer() expects it after a posted
        // one.
        QVERIFY(s->kayitBayragi);
    }

    // An empty document over the risk limit: both are told, the risk first; nothing saved.
    void bosVeRiskli()
    {
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { riskAsimi(2) });
        auto s = durum();
        // The spy counts signals from its creation on, so it has to exist before the save starts.
        QSignalSpy kapat(s.get(), &FaturaFisIslemleriTupPageState::kapat);
        bekle(s->kaydet());
        QCOMPARE(m_snack->mesajlar.size(), 2);
        // Just the beginning is compared, so whatever the message says after it is left open.
        QVERIFY(m_snack->mesajlar.value(0).startsWith(Static::getLangData(L("uyari")) + L(" / ")
            + Static::getLangData(L("risk_asimi_nedeniyle")) + L(" ") + Static::getLangData(L(": Yönetici ile irtibata geçiniz"))));
        QCOMPARE(m_snack->mesajlar.value(1), snack("uyari", "uyari_bos_fis_kayit"));
        QVERIFY(basliklar().isEmpty());
        QCOMPARE(kapat.size(), 0);
        QVERIFY(s->kayitBayragi);
    }

    // Over the limit with a question: yes saves the two notes, no saves nothing.
    void riskSorusu_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }
    void riskSorusu()
    {
        QFETCH(bool, evet);
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { riskAsimi(1) });
        // S1 is with the customer and comes in, S2 goes out. A document with both directions is
        // saved as two headers, which is where the 2 below comes from.
        kartKaydet(1, 8, { { "SON_DURUM_MUSTERI_ID", 42 } });
        kartKaydet(2, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        bekle(s->tupStokAra(L("S2")));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), (QStringList { "TUP1", "TUP8" }));
        // The first answer is for the risk question, the second declines the print. After a "no"
        // to the risk the save ends and the second is not needed.
        m_betik->onay(evet).onay(false);
        QSignalSpy kapat(s.get(), &FaturaFisIslemleriTupPageState::kapat);
        bekle(s->kaydet());
        QCOMPARE(basliklar().size(), evet ? 2 : 0);
        QCOMPARE(kapat.size(), evet ? 1 : 0);
        // A save takes the lines off the key -101; after a "no" both are still there for another
        // try.
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-101").size(), evet ? 0 : 2);
    }

    // A gas without a price stops a dispatch unless the company allows it.
    void fiyatsizGaz_data()
    {
        QTest::addColumn<QVariant>("ayar");
        QTest::addColumn<bool>("kaydedilir");
        QTest::newRow("0") << QVariant(0) << false;
        // A missing setting counts like 0 and stops the save; 1 and 2 both let it through.
        QTest::newRow("yok") << QVariant() << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("2") << QVariant(2) << true;
    }
    void fiyatsizGaz()
    {
        QFETCH(QVariant, ayar);
        QFETCH(bool, kaydedilir);
        QVariantMap a;
        if (ayar.isValid())
            a.insert("FIYATSIZ_GAZLAR_VARKEN_ISLEMI_TAMAMLAMA_DURUMU", ayar);
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", a);
        // Written before durum(), so the opening lists it. The price of 0.0 is what makes the gas
        // one without a price.
        TupBelgeOrtami::satirYaz({ { "SPECODE", "GAZ" }, { "TRCODE", 8 }, { "SPECODE2", "S1" }, { "PRICE", 0.0 } });
        auto s = durum();
        m_betik->onay(true).onay(false);
        bekle(s->kaydet());
        QCOMPARE(basliklar().size(), kaydedilir ? 1 : 0);
        QCOMPARE(m_betik->sorulanlar.value(0),
            kaydedilir ? L("showAlert: ") + Static::getLangData(L("uyari")) : L("showAlert: Uyarı"));
    }

    // The slip is printed only when asked, with the new key and the lines in, then out.
    void yazdirma_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }
    void yazdirma()
    {
        QFETCH(bool, evet);
        kartKaydet(1, 8, { { "SON_DURUM_MUSTERI_ID", 42 } });
        kartKaydet(2, 4);
        auto s = durum();
        // S2, the outgoing cylinder, is scanned first on purpose: the first printed line must
        // still be the incoming one, so the print cannot simply follow the order of the scans.
        bekle(s->tupStokAra(L("S2")));
        bekle(s->tupStokAra(L("S1")));
        QList<std::pair<MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>>> baskilar;
        // Takes the place of the real printing and keeps what it is given, so the slip can be
        // checked after the save has ended.
        s->mtmYazdirici = [&](MalTeslimFisiEkBilgiler e, QList<M_ORDER_LINE> d) -> QCoro::Task<void> {
            baskilar.append({ e, d });
            co_return;
        };
        // The risk check is off here, so this single answer goes to the print question.
        m_betik->onay(evet);
        QSignalSpy kapat(s.get(), &FaturaFisIslemleriTupPageState::kapat);
        bekle(s->kaydet());
        QCOMPARE(kapat.size(), 1);
        QCOMPARE(baskilar.size(), evet ? 1 : 0);
        if (evet) {
            // The code printed on the slip must be the one stored with the saved header, or the
            // paper could not be matched to its document.
            QCOMPARE(baskilar.first().first.belgeKodu.value_or(QString()), basliklar().value(0).value("DOCODE").toString());
            QCOMPARE(baskilar.first().first.cariRef, qint64(-1));
            QCOMPARE(baskilar.first().second.size(), 2);
            QCOMPARE(baskilar.first().second.first().tamsayi(L("TRCODE")).value_or(0), qint64(1));
        }
    }

    // The shipping-account customer chosen in the drawer is carried by the notes.
    void sevkHesapCarisi()
    {
        kartKaydet(2, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S2")));
        // Set on the state directly in place of the drawer. Of the two fields, LOGICALREF is the
        // one that must arrive, as RECVREF of the header.
        s->sevkHesapCarisi = QVariantMap { { "LOGICALREF", 55 }, { "CODE", "120.55" } };
        m_betik->onay(false);
        bekle(s->kaydet());
        const QList<QVariantMap> f = basliklar();
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().value("RECVREF").toLongLong(), qint64(55));
    }

    // With automatic campaigns each second press runs them: the first and the third.
    void otomatikKampanya()
    {
        const QString yol = L("/api/Kampanya/UygulanacakKampanyaDetaylari");
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 1);
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "OTOMATIK_KAMPANYA_KONTROLU", true } });
        m_o->servis->sonucVer(yol, 1, QVariantList());
        kartKaydet(2, 4);
        auto s = durum();
        bekle(s->tupStokAra(L("S2")));
        int cekmece = 0;
        // Counts the openings of the drawer and returns at once, so the button's coroutine can end
        // without a user.
        s->cekmeceAcici = [&]() -> QCoro::Task<void> {
            ++cekmece;
            co_return;
        };
        QList<int> istekler;
        for (int i = 0; i < 3; ++i) {
            bekle(s->kaydetButonu());
            istekler << int(m_o->servis->isteklerYolu(yol).size());
        }
        // cleanup() does not remove this setting, so it is taken out here, ahead of the checks
        // that could end the test early.
        Static::ayarlarJsonSistem().remove(L("LOGO_MODEL"));
        // Running totals after each press: the first sends a request, the second none, the third
        // another, giving 1, 1, 2. The drawer opens at all three.
        QCOMPARE(istekler, (QList<int> { 1, 1, 2 }));
        QCOMPARE(cekmece, 3);
        QVERIFY(basliklar().isEmpty());
    }

    // A document of incoming cylinders only runs no campaign and keeps its lines for the
    // bar and the save.
    void yalnizGirisKampanyasi()
    {
        TupBelgeOrtami::satirYaz({ { "SPECODE", "TUP" }, { "TRCODE", 1 }, { "STOCKREF", 20 }, { "SPECODE2", "S1" },
            { "CLIENTREF", 42 }, { "ORDFICHEREF", -101 } });
        const QString yol = L("/api/Kampanya/UygulanacakKampanyaDetaylari");
        m_o->servis->sonucVer(yol, 1, QVariantList());
        auto s = durum();
        // The one incoming line stands in both lists. If the campaign step rebuilt DETAYLAR from
        // outgoing lines alone, the list would be empty afterwards.
        QCOMPARE(s->detaylar.DETAYLAR.size(), 1);
        QCOMPARE(s->detaylar.GIREN_DETAYLAR.size(), 1);
        bekle(s->kampanyaUygula(false));
        QVERIFY(m_o->servis->isteklerYolu(yol).isEmpty());
        QCOMPARE(s->detaylar.DETAYLAR.size(), 1);
        QCOMPARE(s->detaylar.GIREN_DETAYLAR.size(), 1);
    }

    // ---- transfer

    void transfer_data()
    {
        QTest::addColumn<qint64>("kaynak");
        QTest::addColumn<qint64>("hedef");
        QTest::addColumn<QStringList>("snack");
        QTest::addColumn<QStringList>("sorulan");
        QTest::addColumn<int>("istek");
        // Equal warehouses are reported in a dialog, a missing choice in a snack bar, and neither
        // sends a request. The last row has two dialogs, one before the post and one after it.
        QTest::newRow("ayni depo") << qint64(3) << qint64(3) << QStringList() << QStringList { "showAlert: Uyarı" }
                                   << 0;
        QTest::newRow("kaynak secilmedi") << qint64(-1) << qint64(5)
                                          << QStringList { "Uyarı / Depo seçimi yapmadınız." } << QStringList() << 0;
        QTest::newRow("hedef secilmedi") << qint64(3) << qint64(-1)
                                         << QStringList { "Uyarı / Depo seçimi yapmadınız." } << QStringList() << 0;
        QTest::newRow("gonderildi") << qint64(3) << qint64(5) << QStringList()
                                    << QStringList { "showAlert: Uyarı", "showAlert: Bilgi" } << 1;
    }
    void transfer()
    {
        QFETCH(qint64, kaynak);
        QFETCH(qint64, hedef);
        // This local hides the helper snack() inside the test; the table holds the finished texts.
        QFETCH(QStringList, snack);
        QFETCH(QStringList, sorulan);
        QFETCH(int, istek);
        m_o->servis->sonucVer(L("/api/Belge/DepoTransferi"), 1);
        kartKaydet(1, 4);
        auto s = durum("DT");
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-102").size(), 1);
        s->depoSec("KAYNAK", kaynak);
        s->depoSec("HEDEF", hedef);
        m_betik->onay(true).onay(true);
        QSignalSpy kapat(s.get(), &FaturaFisIslemleriTupPageState::kapat);
        bekle(s->kaydet());
        QCOMPARE(m_snack->mesajlar, snack);
        QCOMPARE(m_betik->sorulanlar, sorulan);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/DepoTransferi")).size(), istek);
        // the screen stays, re-listed: empty after a posted transfer
        QCOMPARE(kapat.size(), 0);
        // A posted transfer leaves no group on the screen, while a stopped one keeps its line for
        // another try.
        QCOMPARE(s->satirGruplari.size(), istek ? 0 : 1);
        QVERIFY(s->kayitBayragi);
    }

    // A transfer whose answer is lost holds its lines and warehouses until it goes again:
    // scans, edits, deletes, picks and warehouse choices are refused, also on a screen opened
    // anew, which shows the transfer's warehouses; the next press posts the same slip.
    void kayipTransfer()
    {
        const QString yol = L("/api/Belge/DepoTransferi");
        m_o->servis->sonucVer(yol, 1);
        {
            // The inner scope destroys this state after the save, so what the second one shows
            // about the transfer has to come from storage and not from memory.
            auto ilk = transferHazirla();
            // Added right before the save, so that the transfer's post is the request whose answer
            // is lost.
            m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
            m_betik->onay(true).onay(true);
            bekle(ilk->kaydet());
            QCOMPARE(m_betik->bekleyen(), 0);
        }
        // Kept whole, so that the comparison after the refused edits covers every field of the
        // line and not just the count.
        const QList<QVariantMap> once = TupBelgeOrtami::satirlar("ORDFICHEREF=-102");
        QCOMPARE(once.size(), 1);
        auto s = durum("DT");
        QCOMPARE(s->depoSecimi.value("KAYNAK").toLongLong(), qint64(3));
        QCOMPARE(s->depoSecimi.value("HEDEF").toLongLong(), qint64(5));
        // Cleared after opening, so the messages counted below come from the attempts that follow.
        m_o->diyalog->mesajlar.clear();
        m_acilan.clear();
        bekle(s->tupStokAra(L("S2")));
        bekle(s->tupStokAra(L("pG2")));
        s->depoSec("HEDEF", 7);
        bekle(s->detayClick(once.first(), L("TUP")));
        bekle(s->onSlidableActionTap(s->satirGruplari.first(), L("sil")));
        bekle(s->tupKalemleriAc(3));
        const QString kilit
            = L("Son gönderimin sonucu bilinmiyor, belge değiştirilemez. Önce belgeyi tekrar gönderin.");
        // One message for each of the six attempts: two scans, the warehouse choice, the tap on
        // the line, the delete and the picker.
        QCOMPARE(m_o->diyalog->mesajlar, QStringList(6, kilit));
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-102"), once);
        QCOMPARE(s->depoSecimi.value("HEDEF").toLongLong(), qint64(5));
        QCOMPARE(m_acilan, QStringList());

        m_betik->onay(true).onay(true);
        bekle(s->kaydet());
        const auto istekler = m_o->servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 2);
        // The whole form is equal, so the same slip goes out again. A newly built one could move
        // the cylinders a second time if the first post had been carried out.
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        QVERIFY(TupBelgeOrtami::satirlar("ORDFICHEREF=-102").isEmpty());
        // settled: the next scan is taken
        bekle(s->tupStokAra(L("S2")));
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-102").size(), 1);
    }

    // A refused transfer, or a page without a code (a path not deployed), is settled: its
    // lines stay and may change, and the next press builds a new slip.
    void reddedilenTransfer_data()
    {
        QTest::addColumn<bool>("sayfa404");
        QTest::newRow("red") << false;
        QTest::newRow("404 sayfasi") << true;
    }
    void reddedilenTransfer()
    {
        QFETCH(bool, sayfa404);
        const QString yol = L("/api/Belge/DepoTransferi");
        m_o->servis->sonucVer(yol, 0);
        if (sayfa404)
            m_o->servis->arizaEkle(FakeService::Ariza::Sayfa404);
        auto s = transferHazirla();
        m_betik->onay(true).onay(true);
        bekle(s->kaydet());
        // That this scan is taken shows the document is not held, unlike after a lost answer in
        // kayipTransfer(). It also makes the second slip differ from the first.
        bekle(s->tupStokAra(L("S2")));
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-102").size(), 2);
        m_o->servis->sonucVer(yol, 1);
        m_betik->onay(true).onay(true);
        bekle(s->kaydet());
        const auto istekler = m_o->servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 2);
        // Unpacks a request: the form field holds a JSON list, and its first element is the slip
        // with header and lines.
        const auto fis = [](const FakeService::Istek &i) {
            return KavJson::parse(i.form.value("eklenecek_siparisler").toUtf8()).toList().value(0).toMap();
        };
        // The document has changed since the refusal, so it must go out under a new GUID and with
        // both lines, S1 and S2.
        QVERIFY(fis(istekler.at(1)).value("ORDER_FICHE").toMap().value("GUID")
            != fis(istekler.at(0)).value("ORDER_FICHE").toMap().value("GUID"));
        QCOMPARE(fis(istekler.at(1)).value("ORDER_DETAILS").toList().size(), 2);
        QVERIFY(TupBelgeOrtami::satirlar("ORDFICHEREF=-102").isEmpty());
    }

    // ---- header

    // A number typed while one is fetched is the user's.
    void fisNumarasi_data()
    {
        QTest::addColumn<bool>("yazildi");
        QTest::newRow("yazilmadi") << false;
        QTest::newRow("yazildi") << true;
    }
    void fisNumarasi()
    {
        QFETCH(bool, yazildi);
        auto s = durum();
        // Started but not awaited, so that the number can be typed while the fetch is under way.
        auto t = s->fisNumarasiGetir();
        if (yazildi)
            s->fisNoYaz(L("ELLE-1"));
        // The fetch must have ended before the check, since its late answer is what could
        // overwrite the typed number.
        bekle(std::move(t));
        const QString no = s->baslikBilgileri.value("FIS_NO").toString();
        if (yazildi)
            QCOMPARE(no, L("ELLE-1"));
        else
            QVERIFY(!no.isEmpty());
    }

    // With the customer's ACCEPTEINV and the setting both at 1, each call switches the type
    // between 1 and -1. In acilis(), where neither is set by the test, the type stands at -1.
    void irsaliyeTuru()
    {
        Static::ayarlarJsonSistem().insert(L("E_IRSALIYE_TURU"), 1);
        M_CLCARD c = TupBelgeOrtami::cari();
        c.setDeger(L("ACCEPTEINV"), qint64(1));
        // initState() is left out, so the three calls below are the only ones that switch the
        // type.
        FaturaFisIslemleriTupPageState s(c, L("MU"), true);
        s.irsaliyeTuruDegistir();
        QCOMPARE(s.faturaTuru.value("ID").toLongLong(), qint64(1));
        s.irsaliyeTuruDegistir();
        QCOMPARE(s.faturaTuru.value("ID").toLongLong(), qint64(-1));
        s.irsaliyeTuruDegistir();
        QCOMPARE(s.faturaTuru.value("ID").toLongLong(), qint64(1));
        Static::ayarlarJsonSistem().remove(L("E_IRSALIYE_TURU"));
    }
};

KAV_TEST(FaturaFisIslemleriTupPageTest)
#include "tst_FaturaFisIslemleriTupPageTest.moc"
