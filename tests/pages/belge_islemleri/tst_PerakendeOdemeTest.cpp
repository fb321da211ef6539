/*
 * Checks a retail sale's checkout through the confirmation dialog, the split payment dialog and
 * the screen that opens them. Some tests call the state objects directly and wait for their
 * coroutines with bekle, while others click and type in the real widgets. The helpers write a
 * parked sale's pending lines, the user and the authorised cash boxes to local storage before a
 * page or state is created, because opening reads them. Questions the code asks are answered from
 * a script that is filled in advance and also records them. Discounts are read back from the
 * stored lines, so a test sees what was saved and not just what a dialog shows.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "KwSayiAlani.h"
#include "perakende/DetayliOdemePage.h"
#include "perakende/DetayliOdemePageState.h"
#include "perakende/IslemOnayPage.h"
#include "perakende/IslemOnayPageState.h"
#include "perakende/PerakendePageState.h"
#include "belge_kod_tanimlari/BelgeKodTanimlariPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {
// Stores the authorised cash boxes at the nested path that the dialogs read. Call it before
// personelYetkiIslem or before a split payment is opened. An empty list is still a list that is
// present but holds nothing, and the tests expect the user's own box in that case.
void yetkiYaz(const QVariantList &kasalar)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
            QVariantMap { { L("BELGE_YETKI"), QVariantMap { { L("YETKILI_KASA_LISTESI"), kasalar } } } } } })));
}

// Writes the signed-in user. CS_REF is the user's own cash box, the one a confirmation falls back
// to when none was chosen, and SPECODE is the code a confirmation hands back as OZEL_KOD.
void kullaniciKasasi(qint64 kasa)
{
    KavLocalStorage().setLocalStorageString(L("personel"),
        QString::fromUtf8(KavJson::yaz(
            QVariantMap { { L("ID"), 5 }, { L("CS_REF"), kasa }, { L("SLSMAN_REF"), 9 }, { L("SPECODE"), L("OK1") } })));
}

QVariantMap kasa(qint64 ref, const char *ad)
{
    return { { L("LOGICALREF"), ref }, { L("NAME"), L(ad) } };
}

// The special and authorization codes of the constants: kind 44's codes of both types, and
// one of another kind that no retail picker lists.
void kodlariYaz()
{
    // In these rows type 1 is a special code and type 2 an authorization code; kind and type
    // together decide which picker lists a code.
    const auto kod = [](const char *ad, int tur, int tip) {
        return QVariantMap { { L("SPECODE"), L(ad) }, { L("DEFINITION_"), QString(L("Tanım ") + L(ad)) }, { L("SPECODETYPE"), tur },
            { L("CODETYPE"), tip } };
    };
    // OZ2 is stored before OZ1 on purpose: the picker test expects OZ1 first, so a list that
    // merely kept the stored order would fail.
    const QVariantList kodlar { kod("OZ2", 44, 1), kod("OZ1", 44, 1), kod("YT1", 44, 2), kod("BASKA", 26, 1) };
    BaseRepository(L("M_SABIT")).insertOrUpdate(
        { { L("TYPE"), 7 }, { L("CODE"), L("k") }, { L("JSON_OBJECT"), QString::fromUtf8(KavJson::yaz(kodlar)) } });
}

// The same id links the lines written by satirlar, the PK_ID handed to the split payment and the
// filter in iskontolar. If they differed, the dialog would open on a sale without lines.
const qint64 kAraSatis = 77;

// Pending lines of the parked sale 77 under the default customer, VAT 0.
void satirlar(const QList<double> &fiyatlar, double iskonto3 = 0)
{
    // Each price becomes a line of its own. With VAT 0 the expected total is the plain sum less
    // the third discount: 100 and 50 at 15 % give 85 + 42.5 = 127.5.
    for (double f : fiyatlar)
        BelgeGirisOrtami::satirYaz({ { L("ARA_SATIS_ID"), kAraSatis }, { L("PRICE"), f }, { L("VAT"), 0.0 },
            { L("DISCOUNT3"), iskonto3 }, { L("TRCODE"), 7 } });
}

void yaz(KwSayiAlani *alan, const QString &metin)
{
    // The old text is removed first, so an empty metin leaves an empty field, which the "emptied"
    // rows rely on. Nothing is confirmed here: callers press Return or click a button afterwards.
    QLineEdit *s = alan->satir();
    s->selectAll();
    s->del();
    QTest::keyClicks(s, metin);
}

QList<double> iskontolar()
{
    // Read from the database and not from the state object, with one rate per line of the sale, so
    // a discount that was shown but not written is noticed.
    QList<double> l;
    for (const QVariantMap &s : BelgeGirisOrtami::satirlar(L("ARA_SATIS_ID = %1").arg(kAraSatis)))
        l << s.value(L("DISCOUNT3")).toDouble();
    return l;
}
} // namespace

// The confirmation before a retail save and the split payment with its whole-sale discount.
class PerakendeOdemeTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    // Holds the answers queued with onay and lists in sorulanlar the questions that were asked.
    // Tests compare that list's size as well, so an unexpected question fails them.
    std::unique_ptr<KwBetik> m_betik;

    // Returns a split payment state for customer 42 that has finished opening, so toplamlar and
    // verilen are already filled. The lines must be written before this is called.
    std::unique_ptr<DetayliOdemePageState> odeme(bool iade = false, QList<M_BANK_ACC> hesaplar = {})
    {
        auto s = std::make_unique<DetayliOdemePageState>(hesaplar, LINE_DETAILS(), PerakendeOrtami::cari(42),
            QVariantMap { { L("PK_ID"), kAraSatis } }, iade);
        bekle(s->acilis());
        return s;
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // These settings are shared by the whole process, so cleanup removes the entry again.
        // Switched off here, it keeps confirmations from asking the service for a number; the one
        // test that needs the request switches it on.
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), false);
        kullaniciKasasi(3);
    }
    void cleanup()
    {
        // A failed QVERIFY or QCOMPARE leaves the test function at once, so its dialogs can still
        // be open. They are closed first, while the script and the environment they may use still
        // exist.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_betik.reset();
        // A message left from one data row would make the next row's check for a visible snack bar
        // succeed or fail for the wrong reason.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        Static::ayarlarJsonSistem().remove(L("OTOMATIK_FIS_NO_GETIR"));
        // The environment goes last, the reverse of init, where it is created before everything
        // else.
        m_o.reset();
    }

    // The split payment opened over the program's window shows its cards, captions, amounts,
    // fields and buttons whole: a dialog of 600 × 600 inside the window, centred over it.
    void bolunmusOdemeSigar_data()
    {
        QTest::addColumn<QSize>("pencere");
        QTest::newRow("1280 × 900") << QSize(1280, 900);
        QTest::newRow("1024 × 768") << QSize(1024, 768);
    }
    void bolunmusOdemeSigar()
    {
        QFETCH(QSize, pencere);
        // A long amount is used because short ones would fit even in a layout that is too narrow.
        satirlar({ 1234567.89 });
        yetkiYaz({ kasa(3, "Merkez Kasa"), kasa(4, "Şube Kasası") });
        QWidget ana;
        ana.resize(pencere);
        ana.show();
        // The window has to be on screen before the dialog opens, since the checks below compare
        // the dialog's geometry with the window's.
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        auto *sayfa = new DetayliOdemePage(
            {}, LINE_DETAILS(), PerakendeOrtami::cari(50), QVariantMap { { L("PK_ID"), kAraSatis } });
        // The task is kept and not awaited here, because it ends when the dialog closes. Awaiting
        // it now would block the test; it is collected after done() at the end.
        auto is = KwDialogs().showPageInModal(&ana, sayfa, true, false);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTRY_VERIFY(sayfa->isVisible());
        // The total arrives after the page is shown. Measuring before it is there would test
        // labels that do not yet hold the long amount.
        QTRY_COMPARE(sayfa->findChild<QLabel *>(L("toplamEtiketi"))->text(), L("₺ ") + Ortak::formatMoney(1234567.89));
        QCOMPARE(d->size(), QSize(600, 600));
        QVERIFY(ana.geometry().contains(d->geometry()));
        // Centring an odd difference in size rounds by a pixel. manhattanLength adds both axes, so
        // 2 allows one pixel in each direction.
        QVERIFY((d->geometry().center() - ana.geometry().center()).manhattanLength() <= 2);
        QStringList kesik;
        for (QWidget *w : sayfa->findChildren<QWidget *>()) {
            // A hidden widget may not have been laid out, so its width says nothing about what the
            // user sees.
            if (!w->isVisible())
                continue;
            // A plain label cuts its text without any sign, so its width is compared with the
            // width the text asks for.
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->width() < l->sizeHint().width())
                kesik << l->text();
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->width() < b->minimumSizeHint().width())
                kesik << b->objectName();
            // A line edit scrolls and so has no size hint for its present text. The text is
            // measured with the field's font, and 12 pixels are added for frame and margins.
            if (auto *e = qobject_cast<QLineEdit *>(w); e && e->width() < e->fontMetrics().horizontalAdvance(e->text()) + 12)
                kesik << e->text();
        }
        // The texts and object names that did not fit are joined into the failure message, so one
        // run shows them all.
        QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(L(" | "))));
        d->done(QDialog::Rejected);
        bekle(std::move(is));
    }

    // ---- confirmation ----

    void kasaSecimi_data()
    {
        // Payment type 1 is cash and 4 is card, here and in the number series below.
        QTest::addColumn<int>("odemeTuru");
        QTest::addColumn<QVariantList>("yetkili");
        QTest::addColumn<QStringList>("kasalar");
        QTest::addColumn<QVariant>("cevap"); // the cash-box question's answer; null: not asked
        QTest::addColumn<QVariant>("kasaId"); // null: the dialog stays open
        QTest::newRow("card: no cash box, no question")
            << 4 << QVariantList { kasa(3, "Merkez"), kasa(7, "Şube") } << QStringList() << QVariant() << QVariant(3);
        // Both boxes are on offer and none was chosen, so the confirmation asks. "Yes" goes on
        // with the user's own box 3, while "no" in the next row leaves the choice open.
        QTest::newRow("own and one more, yes")
            << 1 << QVariantList { kasa(3, "Merkez"), kasa(7, "Şube") } << QStringList { L("Merkez"), L("Şube") }
            << QVariant(true) << QVariant(3);
        QTest::newRow("own and one more, no stays open")
            << 1 << QVariantList { kasa(3, "Merkez"), kasa(7, "Şube") } << QStringList { L("Merkez"), L("Şube") }
            << QVariant(false) << QVariant();
        // With nothing authorised the list holds one entry under the default caption, which stands
        // for box 3. There is nothing to choose between, so no question comes.
        QTest::newRow("none authorised: the user's own")
            << 1 << QVariantList() << QStringList { Static::getLangData(L("Varsayılan")) } << QVariant() << QVariant(3);
        // Box 3 is not among the authorised ones, so the default entry is appended after them.
        // That makes two entries, and the question is asked again.
        QTest::newRow("own missing from the list")
            << 1 << QVariantList { kasa(7, "Şube") } << QStringList { L("Şube"), Static::getLangData(L("Varsayılan")) }
            << QVariant(true) << QVariant(3);
    }
    void kasaSecimi()
    {
        QFETCH(int, odemeTuru);
        QFETCH(QVariantList, yetkili);
        QFETCH(QStringList, kasalar);
        QFETCH(QVariant, cevap);
        QFETCH(QVariant, kasaId);
        yetkiYaz(yetkili);
        IslemOnayPageState s(-1, L("₺ 10,00"), odemeTuru);
        // Builds the list of boxes from what yetkiYaz stored, so it has to run after it.
        s.personelYetkiIslem();
        QStringList adlar;
        for (const QVariantMap &k : s.kasalar)
            adlar << k.value(L("NAME")).toString();
        QCOMPARE(adlar, kasalar);
        // The answer must be queued before islemOnayMetod runs, as the question is asked inside
        // it. Rows that expect no question queue nothing.
        if (!cevap.isNull())
            m_betik->onay(cevap.toBool());
        const std::optional<QVariantMap> sonuc = bekle(s.islemOnayMetod());
        QCOMPARE(m_betik->sorulanlar.size(), cevap.isNull() ? 0 : 1);
        // An empty optional means the confirmation was not given and the dialog stays open; it is
        // not a result with empty fields.
        QCOMPARE(sonuc.has_value(), !kasaId.isNull());
        if (sonuc) {
            QCOMPARE(sonuc->value(L("KASA_ID")).toLongLong(), kasaId.toLongLong());
            // Pins the number of keys handed to the caller, so a key that is added or dropped
            // shows up here.
            QCOMPARE(sonuc->keys().size(), 6);
        }
    }

    // A chosen cash box is handed back; the codes come from the user.
    void secilenKasaVeKodlar()
    {
        yetkiYaz({ kasa(3, "Merkez"), kasa(7, "Şube") });
        IslemOnayPageState s(-1, QString(), 1);
        s.personelYetkiIslem();
        s.kodBilgileriGetir();
        // The argument is a position in s.kasalar counted from 0, not a cash box reference: 1
        // picks box 7. A box picked this way also makes the question unnecessary, as the last
        // check shows.
        s.kasaSec(1);
        const std::optional<QVariantMap> sonuc = bekle(s.islemOnayMetod());
        QVERIFY(sonuc);
        QCOMPARE(sonuc->value(L("KASA_ID")).toLongLong(), qint64(7));
        QCOMPARE(sonuc->value(L("OZEL_KOD")).toString(), L("OK1"));
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // The proposals come from the series of the sale or of the return; "evet" moves none.
    void numaralar_data()
    {
        QTest::addColumn<bool>("iade");
        QTest::addColumn<int>("odemeTuru");
        QTest::addColumn<QString>("fisNo");
        QTest::addColumn<QString>("tahsilatNo");
        // Each series stands at 1 and is 6 characters long, so the next number 2 is padded to
        // three digits behind the three-letter prefix: SAT + 002.
        QTest::newRow("cash sale") << false << 1 << L("SAT002") << L("NKT002");
        QTest::newRow("card sale") << false << 4 << L("SAT002") << L("KRT002");
        QTest::newRow("cash return") << true << 1 << L("IAD002") << L("NKI002");
        QTest::newRow("card return") << true << 4 << L("IAD002") << L("KRI002");
    }
    void numaralar()
    {
        QFETCH(bool, iade);
        QFETCH(int, odemeTuru);
        QFETCH(QString, fisNo);
        QFETCH(QString, tahsilatNo);
        // The proposals then come from the M_DOC_NUMBER rows written below, while the setting
        // switched off in init stays off.
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR_YEREL"), true);
        BaseRepository seriler(L("M_DOC_NUMBER"));
        // DOC_TYPE 2 holds the receipts and 4 the collections. For receipts OP_TYPE 7 is a sale
        // and 2 a return; for collections 1 is cash, 70 card, 2 a cash return and 72 a card
        // return. Code 2 occurs under both types, so a lookup needs both columns.
        for (const auto &[tur, kod, seri] : { std::tuple { 2, 7, "SAT" }, std::tuple { 2, 2, "IAD" },
                 std::tuple { 4, 1, "NKT" }, std::tuple { 4, 70, "KRT" }, std::tuple { 4, 2, "NKI" },
                 std::tuple { 4, 72, "KRI" } })
            seriler.insertOrUpdate({ { L("DOC_TYPE"), tur }, { L("OP_TYPE"), kod }, { L("DOC_SERI"), L(seri) },
                                       { L("DOC_NUMBER"), 1 }, { L("NUMBER_OF_CHAR"), 6 } },
                true);
        IslemOnayPageState s(-1, QString(), odemeTuru, iade);
        bekle(s.fisNumarasiGetir());
        bekle(s.tahsilatFisNumarasiGetir());
        QCOMPARE(s.fisNo, fisNo);
        QCOMPARE(s.tahsilatFisNo, tahsilatNo);
        // After a confirmation each counter must still be 1: showing and accepting a proposal does
        // not use the number up.
        QVERIFY(bekle(s.islemOnayMetod()));
        for (const QVariantMap &r : seriler.getAll())
            QCOMPARE(r.value(L("DOC_NUMBER")).toLongLong(), qint64(1));
    }

    // The dialog as a cashier meets it: Enter in a field confirms nothing, "evet" hands back
    // what was typed, "hayir" nothing; closing it while a number is on its way is safe.
    void onayPenceresi_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("belgeNo");
        QTest::newRow("evet") << L("evetButonu") << L("B-1");
        QTest::newRow("hayir") << L("hayirButonu") << QString();
    }
    void onayPenceresi()
    {
        QFETCH(QString, buton);
        QFETCH(QString, belgeNo);
        // Without a substitute opener, modalAc opens the real dialog, which this test has to click
        // in.
        SayfaKayitlari::acici() = nullptr;
        QVariant sonuc;
        bool bitti = false;
        const QVariantMap a { { L("eFatura"), -1 }, { L("tutarMetni"), L("₺ 10,00") }, { L("odemeTuru"), 4 } };
        // The lambda captures nothing, because a coroutine's frame keeps its parameters but not
        // the lambda's captures, and this lambda object is gone once the call returns. The
        // arguments go in by value for the same reason; the result and the flag are references to
        // locals that the test reads later.
        [](QVariantMap a, QVariant &sonuc, bool &bitti) -> QCoro::Task<void> {
            sonuc = co_await SayfaKayitlari::modalAc(nullptr, QStringLiteral("IslemOnayPage"), a);
            bitti = true;
        }(a, sonuc, bitti);
        // A QCoro task starts running at the call, so the dialog is already open here although its
        // result is still pending.
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).join('|').contains(L("₺ 10,00") + Static::getLangData(L("tutarindaki_islemi_sonlandirmak"))));
        QLineEdit *alan = d->findChild<QLineEdit *>(L("belgeNoAlani"));
        QTest::keyClicks(alan, L("B-1"));
        // Return in a line edit normally triggers a dialog's default button. The short wait gives
        // a wrongly accepted dialog time to set bitti.
        QTest::keyClick(alan, Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(!bitti);
        d->findChild<QAbstractButton *>(buton)->click();
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc.toMap().value(L("BELGE_NO")).toString(), belgeNo);
        // The empty expected number in the "hayir" row stands for no result at all, so a map
        // without BELGE_NO would not be enough.
        QCOMPARE(sonuc.isNull(), belgeNo.isEmpty());
    }

    // The "…" of a code field opens the picker of kind 44's special or authorization codes: a
    // tapped code replaces what was typed, a picker closed without one leaves it, and "evet"
    // hands back what the fields show.
    void kodSecicileri_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QStringList>("listelenen");
        QTest::addColumn<int>("secilen"); // the row tapped; -1: the picker is closed
        QTest::addColumn<QString>("sonuc");
        const QStringList ozel { L("OZ1"), L("OZ2") };
        // Row 1 counts from 0 in the sorted list OZ1, OZ2, which gives OZ2.
        QTest::newRow("special code chosen") << L("ozelKodSec") << L("ozelKodAlani") << L("OZEL_KOD") << ozel << 1 << L("OZ2");
        QTest::newRow("special code picker closed")
            << L("ozelKodSec") << L("ozelKodAlani") << L("OZEL_KOD") << ozel << -1 << L("YAZILAN");
        QTest::newRow("authorization code chosen")
            << L("yetkiKodSec") << L("yetkiKodAlani") << L("YETKI_KOD") << QStringList { L("YT1") } << 0 << L("YT1");
        QTest::newRow("authorization code picker closed")
            << L("yetkiKodSec") << L("yetkiKodAlani") << L("YETKI_KOD") << QStringList { L("YT1") } << -1 << L("YAZILAN");
    }
    void kodSecicileri()
    {
        QFETCH(QString, buton);
        QFETCH(QString, alan);
        QFETCH(QString, anahtar);
        QFETCH(QStringList, listelenen);
        QFETCH(int, secilen);
        QFETCH(QString, sonuc);
        kodlariYaz();
        SayfaKayitlari::acici() = nullptr;
        QVariant cevap;
        bool bitti = false;
        const QVariantMap a { { L("eFatura"), -1 }, { L("tutarMetni"), L("₺ 10,00") }, { L("odemeTuru"), 4 } };
        [](QVariantMap a, QVariant &cevap, bool &bitti) -> QCoro::Task<void> {
            cevap = co_await SayfaKayitlari::modalAc(nullptr, QStringLiteral("IslemOnayPage"), a);
            bitti = true;
        }(a, cevap, bitti);
        QDialog *onay = KwTest::acikDiyalog();
        QVERIFY(onay);
        auto *alanKutusu = onay->findChild<QLineEdit *>(alan);
        // The field may already hold the user's code, so it is selected and the typed text
        // replaces it.
        alanKutusu->selectAll();
        QTest::keyClicks(alanKutusu, L("YAZILAN"));
        const QString digerAlan = alan == L("ozelKodAlani") ? L("yetkiKodAlani") : L("ozelKodAlani");
        // The other code field is remembered before the picker opens and compared afterwards,
        // which catches a picker that writes into the wrong field.
        const QString digerDeger = onay->findChild<QLineEdit *>(digerAlan)->text();

        onay->findChild<QAbstractButton *>(buton)->click();
        // acikDiyalog gives the dialog on top, so a result other than the confirmation means the
        // picker has opened.
        QTRY_VERIFY(KwTest::acikDiyalog() != onay);
        QDialog *secici = KwTest::acikDiyalog();
        auto *sayfa = secici->findChild<BelgeKodTanimlariPage *>();
        QVERIFY(sayfa);
        QStringList kodlar;
        // The codes are loaded after the page appears. Comparing straight away could see an empty
        // list.
        QTRY_VERIFY(!sayfa->kodlar().isEmpty());
        for (const QVariant &k : sayfa->kodlar())
            kodlar << k.toMap().value(L("SPECODE")).toString();
        QCOMPARE(kodlar, listelenen);
        if (secilen < 0) {
            // Escape rejects a QDialog, which is how a user leaves the picker without choosing.
            QTest::keyClick(secici, Qt::Key_Escape);
        } else {
            QListView *liste = sayfa->liste();
            QTRY_VERIFY(liste->isVisible());
            const QRect r = liste->visualRect(liste->model()->index(secilen, 0));
            // An item view receives mouse events on its viewport, and visualRect is in viewport
            // coordinates, so the click must go there and not to the list itself. The list has to
            // be visible first for the row to have a usable place.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        }
        QTRY_COMPARE(KwTest::acikDiyalog(), onay);
        QTRY_COMPARE(alanKutusu->text(), sonuc);
        QCOMPARE(onay->findChild<QLineEdit *>(digerAlan)->text(), digerDeger);

        onay->findChild<QAbstractButton *>(L("evetButonu"))->click();
        QTRY_VERIFY(bitti);
        // The handed back code must equal the field's text whether it was picked or typed.
        QCOMPARE(cevap.toMap().value(anahtar).toString(), sonuc);
    }

    // The confirmation is closed while its code picker is open: the picker goes with it and
    // the code that would have come back touches nothing.
    void kodSeciciAcikkenKapanir()
    {
        kodlariYaz();
        SayfaKayitlari::acici() = nullptr;
        bool bitti = false;
        // Starts with a value so that isNull below proves a null result was assigned, and not that
        // the coroutine never got that far.
        QVariant cevap = L("yok");
        const QVariantMap a { { L("eFatura"), -1 }, { L("tutarMetni"), QString() }, { L("odemeTuru"), 4 } };
        [](QVariantMap a, QVariant &cevap, bool &bitti) -> QCoro::Task<void> {
            cevap = co_await SayfaKayitlari::modalAc(nullptr, QStringLiteral("IslemOnayPage"), a);
            bitti = true;
        }(a, cevap, bitti);
        // QPointer turns null when the dialog is deleted, so both dialogs can still be asked about
        // after they close.
        QPointer<QDialog> onay = KwTest::acikDiyalog();
        QVERIFY(onay);
        onay->findChild<QAbstractButton *>(L("ozelKodSec"))->click();
        QTRY_VERIFY(KwTest::acikDiyalog() != onay.data());
        QPointer<QDialog> secici = KwTest::acikDiyalog();
        onay->reject();
        QTRY_VERIFY(bitti);
        QVERIFY(cevap.isNull());
        QTRY_VERIFY(!secici);
        // Leaves time for a late continuation of the closed picker to run, which could reopen a
        // dialog or touch a deleted field.
        QTest::qWait(50);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    void onayPenceresiNumaraBeklerkenKapanir()
    {
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), true);
        // The slow answer opens a gap between the request and its reply, and the page is deleted
        // inside that gap.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 2);
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/fisNumarasiGetir"), 1, L("SAT"));
        auto *p = new IslemOnayPage(-1, QString(), 1);
        // closed once the number is asked for, while its answer is held back
        QTRY_VERIFY(m_o->servis->isteklerYolu(QStringLiteral("/api/Belge/fisNumarasiGetir")).size() >= 1);
        delete p;
        // Waits beyond the 300 ms delay, so the late answer arrives after the page is gone. There
        // is no comparison to make: the test passes if the continuation does not touch the deleted
        // page.
        QTest::qWait(600);
    }

    // ---- split payment ----

    // Total 100: 40 on cash box 5, then 100 by card: the card pays the 60 left and the
    // dialog closes with both.
    void nakitVeKart()
    {
        satirlar({ 100 });
        M_BANK_ACC hesap;
        hesap.setDeger(L("LOGICALREF"), qint64(300));
        yetkiYaz({ kasa(5, "Kasa 5") });
        auto s = odeme(false, { hesap });
        QCOMPARE(s->toplamlar.GENEL_TOPLAM, 100.0);
        // The amount field starts with what is left to pay, so one tap settles the whole sale.
        QCOMPARE(s->verilen, 100.0);
        // Tells three cases apart: no value while the dialog is open, an empty list when it closed
        // without payments, and a filled list otherwise.
        std::optional<QList<OdemeListesi>> kapanan;
        s->kapat = [&kapanan](const QList<OdemeListesi> &l) { kapanan = l; };
        s->verilen = 40;
        // The argument is the position in the authorised list, so 0 is box 5. The 40 is booked,
        // and the field then moves to the remaining 60.
        s->kasaSecildi(0);
        QVERIFY(!kapanan);
        QCOMPARE(s->verilen, 60.0);
        // More than the remaining 60 is offered by card, so the second payment has to be cut to
        // 60.
        s->verilen = 100;
        bekle(s->bankaSecildi());
        QVERIFY(kapanan);
        QCOMPARE(kapanan->size(), 2);
        QCOMPARE(kapanan->at(0).ISLEM_TIPI, qint64(1));
        QCOMPARE(kapanan->at(0).KASA_ID, std::optional<qint64>(5));
        QCOMPARE(kapanan->at(0).VERILEN_TUTAR, 40.0);
        QCOMPARE(kapanan->at(1).ISLEM_TIPI, qint64(4));
        QCOMPARE(kapanan->at(1).BANKA_HESAP.tamsayi(L("LOGICALREF")), std::optional<qint64>(300));
        // A card payment belongs to the bank account and must not carry a cash box, or it would
        // count as cash as well.
        QVERIFY(!kapanan->at(1).KASA_ID);
        QCOMPARE(kapanan->at(1).VERILEN_TUTAR, 60.0);
    }

    // More than what is left books only what is left; nothing or nothing left adds nothing.
    void tutarEkle_data()
    {
        QTest::addColumn<double>("verilen");
        QTest::addColumn<double>("indirim"); // percent written before the tap
        QTest::addColumn<bool>("kapanir");
        QTest::addColumn<QList<double>>("odemeler");
        QTest::addColumn<double>("kalan"); // the field afterwards, when still open
        QTest::newRow("more than the total") << 150.0 << 0.0 << true << QList<double> { 100 } << 0.0;
        QTest::newRow("a part") << 40.5 << 0.0 << false << QList<double> { 40.5 } << 59.5;
        // A tap with 0 books nothing, and the field returns to the full 100 instead of staying at
        // 0.
        QTest::newRow("nothing") << 0.0 << 0.0 << false << QList<double>() << 100.0;
        // A discount of 100 % brings the total to 0. The tap then has nothing to book, but it
        // still closes the dialog, with an empty list.
        QTest::newRow("nothing left to pay") << 10.0 << 100.0 << true << QList<double>() << 0.0;
    }
    void tutarEkle()
    {
        QFETCH(double, verilen);
        QFETCH(double, indirim);
        QFETCH(bool, kapanir);
        QFETCH(QList<double>, odemeler);
        QFETCH(double, kalan);
        satirlar({ 100 });
        auto s = odeme();
        // indirimKaydet takes the percent directly, unlike indirimAyarla, which reads s->indirim
        // and a mode.
        if (indirim > 0)
            bekle(s->indirimKaydet(indirim));
        std::optional<QList<OdemeListesi>> kapanan;
        s->kapat = [&kapanan](const QList<OdemeListesi> &l) { kapanan = l; };
        s->verilen = verilen;
        s->kasaSecildi(0);
        QCOMPARE(kapanan.has_value(), kapanir);
        QList<double> tutarlar;
        for (const OdemeListesi &o : s->odemeler)
            tutarlar << o.VERILEN_TUTAR;
        QCOMPARE(tutarlar, odemeler);
        if (!kapanir)
            QCOMPARE(s->verilen, kalan);
    }

    // The amount field: typed the usual ways it reads alike; junk and an emptied field are
    // refused and the last good value stays (what is left to pay), never read as nothing.
    void tutarAlani_data()
    {
        QTest::addColumn<QString>("yazilan"); // null: left as the dialog filled it
        QTest::addColumn<bool>("reddedilir");
        QTest::addColumn<QList<double>>("odemeler");
        QTest::addColumn<double>("kalan"); // 0: the dialog closed
        QTest::newRow("as shown") << QString() << false << QList<double> { 2000.75 } << 0.0;
        // 2000.75 less 1500.5 leaves 500.25; the three notations in these rows must all be read as
        // the same 1500.5.
        QTest::newRow("with thousands") << L("1.500,50") << false << QList<double> { 1500.5 } << 500.25;
        QTest::newRow("as typed") << L("1500,5") << false << QList<double> { 1500.5 } << 500.25;
        QTest::newRow("other programs' marks") << L("1,500.50") << false << QList<double> { 1500.5 } << 500.25;
        QTest::newRow("emptied") << L("") << true << QList<double> { 2000.75 } << 0.0;
        QTest::newRow("letters") << L("abc") << true << QList<double> { 2000.75 } << 0.0;
        // The text goes in key by key, so 12 was a good value before the letters came. That 12 is
        // what stays and is booked, leaving 2000.75 - 12 = 1988.75, whereas "abc" never held a
        // good value and keeps the full amount.
        QTest::newRow("number and letters") << L("12 TL") << true << QList<double> { 12 } << 1988.75;
    }
    void tutarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, reddedilir);
        QFETCH(QList<double>, odemeler);
        QFETCH(double, kalan);
        satirlar({ 2000.75 });
        DetayliOdemePage sayfa({}, LINE_DETAILS(), PerakendeOrtami::cari(42), QVariantMap { { L("PK_ID"), kAraSatis } });
        std::optional<QList<OdemeListesi>> kapanan;
        // Replaces the page's closing step before the tap, so the test records the payments handed
        // over.
        sayfa.state().kapat = [&kapanan](const QList<OdemeListesi> &l) { kapanan = l; };
        auto *alan = sayfa.findChild<KwSayiAlani *>(L("verilenAlani"));
        QVERIFY(alan);
        QTRY_COMPARE(alan->deger(), 2000.75);
        if (!yazilan.isNull()) {
            yaz(alan, yazilan);
            QTest::keyClick(alan->satir(), Qt::Key_Return);
        }
        // A visible snack bar is the sign of a refusal, and it must be missing for accepted input.
        QCOMPARE(KwSnackBar::gorunen() != nullptr, reddedilir);
        if (reddedilir)
            QCOMPARE(KwSnackBar::gorunen()->findChild<QLabel *>(L("kwSnackMesaj"))->text(),
                Static::getLangData(L("gecerli_sayi_giriniz")));
        // The button is named after the box's reference. No authorised list was written here, so
        // the user's own box 3 from init is the one offered.
        sayfa.findChild<QAbstractButton *>(L("kasa_3"))->click();
        QList<double> tutarlar;
        for (const OdemeListesi &o : sayfa.state().odemeler)
            tutarlar << o.VERILEN_TUTAR;
        QCOMPARE(tutarlar, odemeler);
        QCOMPARE(kapanan.has_value(), kalan == 0);
        if (!kapanan)
            QCOMPARE(alan->deger(), kalan);
    }

    // The discount field: junk and an emptied field are refused and the discount the lines
    // have stays, never read as a discount of 0; typed the usual ways it reads alike.
    void indirimAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("reddedilir");
        QTest::addColumn<double>("oran");
        QTest::newRow("percent") << L("12,5") << 2 << false << 12.5;
        // Mode 1 is by amount and mode 2 by percent. 1000 of 2000 is 50 %, and that rate is what
        // the lines store.
        QTest::newRow("by amount, grouped") << L("1.000,00") << 1 << false << 50.0;
        QTest::newRow("by amount, other marks") << L("1,000.00") << 1 << false << 50.0;
        QTest::newRow("emptied") << L("") << 2 << true << 7.0;
        // the 7 kept, now an amount: 7 of 2000
        QTest::newRow("emptied, by amount") << L("") << 1 << true << 0.35;
        // The refused letters leave the 7 in the field, and by amount that is 7 / 2000 = 0.35 %.
        QTest::newRow("letters") << L("on") << 1 << true << 0.35;
        QTest::newRow("in words") << L("yuzde") << 2 << true << 7.0;
    }
    void indirimAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(int, mod);
        QFETCH(bool, reddedilir);
        QFETCH(double, oran);
        satirlar({ 2000 });
        DetayliOdemePage sayfa({}, LINE_DETAILS(), PerakendeOrtami::cari(42), QVariantMap { { L("PK_ID"), kAraSatis } });
        auto *alan = sayfa.findChild<KwSayiAlani *>(L("indirimAlani"));
        QVERIFY(alan);
        QTRY_COMPARE(sayfa.state().toplamlar.GENEL_TOPLAM, 2000.0);
        const auto uygula = [&sayfa](int m) {
            sayfa.findChild<QAbstractButton *>(m == 1 ? L("tutarsalButonu") : L("yuzdeselButonu"))->click();
        };
        // A valid 7 % is applied first, so a refused entry has a value to fall back to. A wrong
        // reading as 0 would then show as a changed rate on the lines.
        yaz(alan, L("7"));
        uygula(2);
        QTRY_COMPARE(iskontolar(), QList<double> { 7.0 });
        yaz(alan, yazilan);
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        QCOMPARE(KwSnackBar::gorunen() != nullptr, reddedilir);
        uygula(mod);
        QTRY_COMPARE(iskontolar(), QList<double> { oran });
        // For 12.5 the total is 2000 x 87.5 / 100 = 1750: the new rate replaces the 7 % and is not
        // added to it.
        QTRY_COMPARE(sayfa.state().toplamlar.GENEL_TOPLAM, 2000.0 * (100 - oran) / 100);
        // Text that cannot be read is reported in the snack bar; no question may be asked for it.
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // The whole-sale discount: by amount it is a share of the whole total, in percent at
    // most 100 and not below 0; a refused one leaves the lines without it.
    void indirim_data()
    {
        QTest::addColumn<QList<double>>("fiyatlar");
        QTest::addColumn<double>("odenen"); // paid in cash before the discount
        QTest::addColumn<int>("mod");
        QTest::addColumn<double>("deger");
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("toplam");
        // 100 is already paid, but 10 is measured against the whole 200, which is 5 %. Measured
        // against the 100 still open it would wrongly be 10 %.
        QTest::newRow("by amount after a payment") << QList<double> { 100, 100 } << 100.0 << 1 << 10.0 << false
                                                   << 5.0 << 190.0;
        QTest::newRow("percent 100") << QList<double> { 100 } << 0.0 << 2 << 100.0 << false << 100.0 << 0.0;
        QTest::newRow("percent 101") << QList<double> { 100 } << 0.0 << 2 << 101.0 << true << 0.0 << 100.0;
        QTest::newRow("percent below 0") << QList<double> { 100 } << 0.0 << 2 << -1.0 << true << 0.0 << 100.0;
        QTest::newRow("amount over the total") << QList<double> { 100 } << 0.0 << 1 << 150.0 << true << 0.0
                                               << 100.0;
        // A share of a total of 0 cannot be computed by division. The row expects a rate of 0 and
        // no warning.
        QTest::newRow("amount on a total of 0") << QList<double> { 0 } << 0.0 << 1 << 10.0 << false << 0.0
                                                << 0.0;
    }
    void indirim()
    {
        QFETCH(QList<double>, fiyatlar);
        QFETCH(double, odenen);
        QFETCH(int, mod);
        QFETCH(double, deger);
        QFETCH(bool, uyari);
        QFETCH(double, oran);
        QFETCH(double, toplam);
        satirlar(fiyatlar);
        auto s = odeme();
        s->kapat = [](const QList<OdemeListesi> &) { };
        if (odenen > 0) {
            s->verilen = odenen;
            s->kasaSecildi(0);
        }
        // The warning is a question that has to be answered, so rows that expect it queue one
        // answer first.
        if (uyari)
            m_betik->onay(true);
        s->indirim = deger;
        bekle(s->indirimAyarla(mod));
        QCOMPARE(m_betik->sorulanlar.size(), uyari ? 1 : 0);
        for (double d : iskontolar())
            QCOMPARE(d, oran);
        QCOMPARE(s->toplamlar.GENEL_TOPLAM, toplam);
    }

    // Opening keeps the third discount the lines carry, a sale's (the customer's rate) as a
    // return's: 150 at 15 % is 127.50 paid at once and split alike.
    void acilistaIndirim_data()
    {
        QTest::addColumn<bool>("iade");
        QTest::newRow("sale") << false;
        QTest::newRow("return") << true;
    }
    void acilistaIndirim()
    {
        QFETCH(bool, iade);
        satirlar({ 100, 50 }, 15);
        auto s = odeme(iade);
        // The extra parentheses keep the preprocessor from splitting the braces at the comma into
        // two macro arguments.
        QCOMPARE(iskontolar(), (QList<double> { 15.0, 15.0 }));
        QCOMPARE(s->toplamlar.GENEL_TOPLAM, 127.5);
        QCOMPARE(s->verilen, 127.5);
    }

    // The dialog's discount comes on top of the customer's: a basket of 100 with the
    // customer's 10 % costs 90 in cash and 90 split; 10 % more makes 81 (the line's rate
    // 100 - 90 x 90 / 100 = 19), and so does 9 off by amount (9 of 90 is 10 %).
    void cariIskontosuUstune_data()
    {
        QTest::addColumn<double>("cari"); // the lines' third discount, the customer's rate
        QTest::addColumn<int>("mod");
        QTest::addColumn<double>("deger"); // with mode 0: no discount typed
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("toplam");
        QTest::newRow("opening") << 10.0 << 0 << 0.0 << false << 10.0 << 90.0;
        QTest::newRow("percent on top") << 10.0 << 2 << 10.0 << false << 19.0 << 81.0;
        QTest::newRow("amount on top") << 10.0 << 1 << 9.0 << false << 19.0 << 81.0;
        // A typed 0 takes away the dialog's own discount and not the customer's 10 %.
        QTest::newRow("zero leaves the customer's") << 10.0 << 2 << 0.0 << false << 10.0 << 90.0;
        QTest::newRow("a refused one leaves the customer's") << 10.0 << 2 << 101.0 << true << 10.0 << 90.0;
        QTest::newRow("no customer rate") << 0.0 << 2 << 10.0 << false << 10.0 << 90.0;
    }
    void cariIskontosuUstune()
    {
        QFETCH(double, cari);
        QFETCH(int, mod);
        QFETCH(double, deger);
        QFETCH(bool, uyari);
        QFETCH(double, oran);
        QFETCH(double, toplam);
        satirlar({ 100 }, cari);
        auto s = odeme();
        // The discount is applied twice below, so a refused one asks twice and needs two answers.
        if (uyari)
            m_betik->onay(true).onay(true);
        // Mode 0 checks the state right after opening, with no discount applied.
        if (mod != 0) {
            s->indirim = deger;
            bekle(s->indirimAyarla(mod));
            // a second discount replaces the first, it does not stack on it
            bekle(s->indirimAyarla(mod));
        }
        QCOMPARE(m_betik->sorulanlar.size(), uyari ? 2 : 0);
        // If the second call had stacked on the first, the 10 % row would end at 100 - 90 x 0.9 x
        // 0.9 = 27.1 instead of 19.
        QCOMPARE(iskontolar(), QList<double> { oran });
        QCOMPARE(s->toplamlar.GENEL_TOPLAM, toplam);
    }

    // What is paid never passes the sale: total 200, 150 paid in cash, then 50 % would make
    // it 100 and the sale an invoice of 100 with a collection of 150. Such a discount is
    // refused and the one before it stays; the next payment closes the sale at its total.
    void odenenAltinaIndirim_data()
    {
        QTest::addColumn<double>("onceki"); // the dialog's discount before the payment
        QTest::addColumn<int>("mod");
        QTest::addColumn<double>("deger");
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("kalan");
        QTest::addColumn<QList<double>>("odemeler"); // after a second tap of 100 on the box
        QTest::newRow("50 % of 200 after 150") << 0.0 << 2 << 50.0 << true << 200.0 << 50.0
                                               << QList<double> { 150, 50 };
        // 200 - 60 = 140 is below the 150 already paid, so the limit also holds for a discount
        // given by amount.
        QTest::newRow("60 off 200 after 150") << 0.0 << 1 << 60.0 << true << 200.0 << 50.0
                                              << QList<double> { 150, 50 };
        // 10 % off 200 is 180, of which 30 is open after 150. The refused 50 % must fall back to
        // this rate and not to 0.
        QTest::newRow("refused, the earlier 10 % stays") << 10.0 << 2 << 50.0 << true << 180.0 << 30.0
                                                         << QList<double> { 150, 30 };
        // 25 % makes 150, what is paid: allowed, and the sale closes with nothing more
        QTest::newRow("down to what is paid") << 0.0 << 2 << 25.0 << false << 150.0 << 0.0
                                              << QList<double> { 150 };
        QTest::newRow("above what is paid") << 0.0 << 2 << 10.0 << false << 180.0 << 30.0
                                            << QList<double> { 150, 30 };
    }
    void odenenAltinaIndirim()
    {
        QFETCH(double, onceki);
        QFETCH(int, mod);
        QFETCH(double, deger);
        QFETCH(bool, uyari);
        QFETCH(double, toplam);
        QFETCH(double, kalan);
        QFETCH(QList<double>, odemeler);
        satirlar({ 100, 100 });
        auto s = odeme();
        std::optional<QList<OdemeListesi>> kapanan;
        s->kapat = [&kapanan](const QList<OdemeListesi> &l) { kapanan = l; };
        if (onceki > 0)
            bekle(s->indirimKaydet(onceki));
        s->verilen = 150;
        s->kasaSecildi(0);
        // 150 is below both possible totals, 200 and 180, so the dialog has to be open still when
        // the discount is tried.
        QVERIFY(!kapanan);
        if (uyari)
            m_betik->onay(true);
        s->indirim = deger;
        bekle(s->indirimAyarla(mod));
        QCOMPARE(m_betik->sorulanlar.size(), uyari ? 1 : 0);
        QCOMPARE(s->toplamlar.GENEL_TOPLAM, toplam);
        // The amount field has to follow the new total at once, otherwise the next tap would offer
        // the old remainder.
        QCOMPARE(s->verilen, kalan);
        // 100 is more than any row has left, so the last payment is cut to the remainder. With
        // nothing left it books nothing and just closes the dialog.
        s->verilen = 100;
        s->kasaSecildi(0);
        QVERIFY(kapanan);
        QList<double> tutarlar;
        double toplamOdenen = 0;
        for (const OdemeListesi &o : *kapanan) {
            tutarlar << o.VERILEN_TUTAR;
            toplamOdenen += o.VERILEN_TUTAR;
        }
        QCOMPARE(tutarlar, odemeler);
        // The payments must add up to the sale's total exactly, whichever way the discount went.
        QCOMPARE(toplamOdenen, toplam);
    }

    // ---- the screen around the dialog ----

    // A dismissed dialog puts the lines' third discount back; "cari_hesaba_aktar" with
    // nothing entered saves the sale without a collection.
    void ekrandanDetayliOdeme_data()
    {
        // A null value is a dismissed dialog, while an empty list is a dialog that was closed on
        // purpose without payments. The screen must not treat the two alike.
        QTest::addColumn<QVariant>("donen");
        QTest::addColumn<int>("belge");
        QTest::newRow("dismissed") << QVariant() << 0;
        QTest::newRow("on account, nothing paid") << QVariant(QVariantList()) << 1;
    }
    void ekrandanDetayliOdeme()
    {
        QFETCH(QVariant, donen);
        QFETCH(int, belge);
        auto s = std::make_unique<PerakendePageState>();
        // Replaces the screen's pauses with a task that ends at once, so the test does not wait
        // through them.
        s->duraklat = [](int) -> QCoro::Task<void> { co_return; };
        bekle(s->init());
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        const qint64 araSatis = s->aktifAraSatis.value(L("PK_ID")).toLongLong();
        // The 12 is written behind the state's back, so detayListele has to reload the lines.
        // Otherwise the state would not know the rate it must put back.
        BelgeGirisOrtami::sql("update M_ORDER_LINE set DISCOUNT3 = 12 where ORDFICHEREF = -1");
        bekle(s->detayListele(false));
        QString acilan;
        // the dialog writes a discount of its own, then hands back what the test says
        SayfaKayitlari::acici() = [&acilan, donen, araSatis](
                                      const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan = sinif;
            // Setting the rate to 0 stands for a discount the dialog saved before it was left.
            // Without this change the dismissed row could pass even if nothing were restored.
            BelgeGirisOrtami::sql(
                "update M_ORDER_LINE set DISCOUNT3 = 0 where ORDFICHEREF = -1 and ARA_SATIS_ID = ?", { araSatis });
            co_return donen;
        };
        s->secilenCari = std::make_shared<M_CLCARD>(PerakendeOrtami::cari(50));
        bekle(s->detayliOdemeModal());
        QCOMPARE(acilan, L("DetayliOdemePage"));
        // A dismissed dialog saves no document; an empty payment list saves one, and neither may
        // produce a collection.
        QCOMPARE(BaseRepository(L("M_ORDER_FICHE")).getAll().size(), belge);
        QVERIFY(BaseRepository(L("M_COLLECTION_PAYMENT")).getAll().isEmpty());
        if (!belge)
            QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF = -1")).first().value(L("DISCOUNT3")).toDouble(), 12.0);
        // The screen must be ready for the next operation after both endings, as a flag left false
        // would keep it busy.
        QVERIFY(s->islemHazir);
    }

    // A closed plan picker resets the plan and still asks about the prices.
    void odemePlaniKapatilir()
    {
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        s->odemePlani = QVariantMap { { L("LOGICALREF"), 4 }, { L("DEFINITION_"), L("30 gün") } };
        // An empty QVariant is what a picker gives back when it is closed without a choice.
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return {}; };
        // The price question still comes after the reset, so its answer is queued here; "no" is
        // enough, since the test looks only at the plan and the number of questions.
        m_betik->onay(false);
        bekle(s->odemeplanModal());
        QCOMPARE(s->odemePlani.value(L("DEFINITION_")).toString(), L("ödeme Planı"));
        // -1 together with the default caption stands for no plan chosen, so the reference 4 must
        // not survive beside the new caption.
        QCOMPARE(s->odemePlani.value(L("LOGICALREF")).toLongLong(), qint64(-1));
        QCOMPARE(m_betik->sorulanlar.size(), 1);
        QVERIFY(s->islemHazir);
    }
};

// Adds the class to the test registry. The .moc include below is needed because a class with
// Q_OBJECT is defined in this .cpp and not in a header.
KAV_TEST(PerakendeOdemeTest)
#include "tst_PerakendeOdemeTest.moc"
