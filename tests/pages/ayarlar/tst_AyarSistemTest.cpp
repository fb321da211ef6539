/*
 * Tests the system settings tab, from its table of rows to the saved result. AyarSistemPageState
 * is tested without widgets: its rows name keys by dotted path, gorunur() filters them, and
 * cevir(), metinYaz(), sayiYaz() and cokluSecimYaz() write to Static::ayarlarJsonSistem(), which
 * S::deger() reads back. The page tests add the download that starts when the tab is first shown,
 * so indirmeBitsin() has to come before rows are looked for. The last test follows one switch
 * through the settings screen to the save request.
 */
#include "AyarSistemPage.h"
#include "AyarSistemPageState.h"
#include "AyarTestOrtami.h"
#include "AyarlarPage.h"
#include "AyarlarPageState.h"
#include "BllCariKart.h"
#include "BllSistemAyarlari.h"
#include "FirmaBilgileriPage.h"
#include "KavBekle.h"
#include "KavDil.h"
#include "KavTabBar.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "KwSayiAlani.h"
#include "KwInputFieldV2.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwServisAyar.h"
#include "SayfaKayitlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

void ayarlarSayfalariniKaydet();

namespace {

using S = AyarSistemPageState;

// Takes the number stored in the row, which starts at 1, not an index. The number must exist
// because the result is a reference; a test that is not sure calls S::satir() and checks the
// pointer.
const AyarSatiri &satir(int no)
{
    const AyarSatiri *s = S::satir(no);
    Q_ASSERT(s);
    return *s;
}

// The numbers of the rows the search shows.
QList<int> gorunenler(const S &state)
{
    QList<int> l;
    // Keeps the order of the table, so a test can compare the result with a whole list.
    for (const AyarSatiri &s : S::satirlar())
        if (state.gorunur(s))
            l << s.no;
    return l;
}

// A dot in the path leads into a group: "URETIM_AYAR.FIYAT_ATAMASI" is the key FIYAT_ATAMASI
// inside URETIM_AYAR.
QVariant ayar(const char *yol)
{
    return S::deger(QString::fromUtf8(yol));
}

// The three switches that together decide where slip numbers come from: the online source (row 8),
// reading local numbers as well (row 9) and the local source (row 10). They are compared as one
// value because turning one can move the others.
struct FisNo
{
    bool online, yereldenOku, yerel;
    bool operator==(const FisNo &o) const
    {
        return online == o.online && yereldenOku == o.yereldenOku && yerel == o.yerel;
    }
};

// Writes the map directly, past cevir(), so it can also set a state the rule forbids, and it
// leaves nothing in the change record.
void fisNoYaz(FisNo f)
{
    Static::ayarlarJsonSistem().insert("OTOMATIK_FIS_NO_GETIR", f.online);
    Static::ayarlarJsonSistem().insert("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN", f.yereldenOku);
    Static::ayarlarJsonSistem().insert("OTOMATIK_FIS_NO_GETIR_YEREL", f.yerel);
}

FisNo fisNoOku()
{
    return { ayar("OTOMATIK_FIS_NO_GETIR").toBool(), ayar("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN").toBool(),
        ayar("OTOMATIK_FIS_NO_GETIR_YEREL").toBool() };
}

// Exactly one of the two sources is on, and local reading needs the online one. {true, true,
// false} and {false, false, true} pass; {true, false, true} fails because both sources are on, and
// {false, true, true} because local reading is on without the online source.
bool kuralaUyar(FisNo f)
{
    return (f.online != f.yerel) && (!f.yereldenOku || f.online);
}

// The recorded names in stored order; with no record yet the result is an empty list.
QStringList degisenler()
{
    QStringList l;
    for (const QVariant &v : Static::ayarlarJsonSistem().value("CHANGED_DEFAULT_SETTINGS").toList())
        l << v.toString();
    return l;
}

// Gives null when the row is not drawn, which the tests use as the sign that a search has hidden
// it. Fetch it again after a redraw instead of keeping the pointer.
QWidget *satirWidget(QWidget &sayfa, int no)
{
    return sayfa.findChild<QWidget *>(QStringLiteral("satir_") + QString::number(no));
}

QCheckBox *anahtar(QWidget &sayfa, const char *ad)
{
    return sayfa.findChild<QCheckBox *>(QString::fromUtf8(ad));
}

// Waits for the page's download to end.
// The tab downloads when it is first shown: a page of its own is shown for it.
void indirmeBitsin(AyarSistemPage &sayfa)
{
    if (!sayfa.parentWidget() && !sayfa.isVisible())
        sayfa.show();
    // show() sets yukleniyor before it returns, as acilisIndirmesi() checks, so this wait cannot
    // end before the download has begun.
    QTRY_VERIFY_WITH_TIMEOUT(!sayfa.state().yukleniyor, 10000);
    // The portal tab loads under the loading overlay, which takes the page's keys until then.
    QTRY_VERIFY_WITH_TIMEOUT(!KwTest::yuklemeOrtusuAcik(&sayfa), 10000);
}

// Typing into a one-line field, as the user would.
void yazilsin(QLineEdit *alan, const QString &metin)
{
    alan->setText(metin);
    // setText() emits textChanged() but not textEdited(), which Qt keeps for editing by the user,
    // so the second signal is sent by hand.
    Q_EMIT alan->textEdited(metin);
}

QLineEdit *aramaAlani(QWidget &sayfa)
{
    return sayfa.findChild<KwMetinAlani *>(QStringLiteral("aramaAlani"))->satir();
}

} // namespace

class AyarSistemTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(1); }
    void cleanup()
    {
        // Tests put lambdas into these two hooks that refer to their own locals. They are emptied
        // here because cleanup() runs even after a test stopped at a failed check.
        SayfaKayitlari::acici() = {};
        BllCariKart::cariSecici() = {};
        m_ortam.reset();
    }

    // The table is the list: 83 rows in order, each bound to a key of the built-in
    // settings, so with them and no search text every row shows.
    void tabloVarsayilanlarlaTamamenGorunur()
    {
        QList<int> numaralar;
        for (const AyarSatiri &s : S::satirlar())
            numaralar << s.no;
        QList<int> beklenen;
        for (int i = 1; i <= 83; ++i)
            beklenen << i;
        // Compares order as well as content, so a row that is missing, doubled or moved fails
        // here.
        QCOMPARE(numaralar, beklenen);
        S state;
        QCOMPARE(gorunenler(state), beklenen);
        // The REST rows come from a list of their own and are not among the 83, so their keys are
        // checked separately.
        for (const AyarSatiri &s : S::restSatirlari())
            QVERIFY2(S::varMi(s.anahtar), qPrintable(s.anahtar));

        QStringList kayitli;
        for (const AyarSatiri &s : S::satirlar())
            if (s.degisiklikKaydi)
                kayitli << s.anahtar;
        // The rows marked degisiklikKaydi and the names in kayitliDegisiklikler() must be the same
        // keys. They are compared as sets, since the order of the two lists may differ.
        QCOMPARE(QSet<QString>(kayitli.begin(), kayitli.end()),
            QSet<QString>(S::kayitliDegisiklikler().begin(), S::kayitliDegisiklikler().end()));
        // The retail key keeps its stored spelling.
        QCOMPARE(satir(57).anahtar, QStringLiteral("PERAKENDE_FIAYTLARDA_ONTANIMLI_CARI_OZEL_KODUNU_DIKKATE_AL"));
    }

    void eksikAnahtarGorunmez_data()
    {
        QTest::addColumn<QString>("sil");
        QTest::addColumn<int>("satirNo");
        QTest::newRow("top-level key") << "SMTP_PORT" << 61;
        QTest::newRow("nested key") << "TERAZI_AYAR.BARKOD_UZUNLUK" << 44;
        // The ending "=null" is a mark of this test, not a part of the key.
        QTest::newRow("nested key null") << "EDEVLET_AYARLARI.SIFRE=null" << 83;
    }
    void eksikAnahtarGorunmez()
    {
        QFETCH(QString, sil);
        QFETCH(int, satirNo);
        QVariantMap &m = Static::ayarlarJsonSistem();
        if (sil.endsWith("=null")) {
            // chopped(5) cuts off the five characters of "=null" and leaves the path.
            S::yaz(sil.chopped(5), QVariant::fromValue(nullptr));
        } else if (sil.contains('.')) {
            // toMap() gives a copy of the group, so the group has to be inserted again after the
            // key is removed, or the settings would stay as they were.
            QVariantMap grup = m.value(sil.section('.', 0, 0)).toMap();
            grup.remove(sil.section('.', 1));
            m.insert(sil.section('.', 0, 0), grup);
        } else {
            m.remove(sil);
        }
        S state;
        const QList<int> l = gorunenler(state);
        QVERIFY(!l.contains(satirNo));
        // 83 rows less the one: the missing key must not take another row of its group with it.
        QCOMPARE(l.size(), 82);
    }

    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        // Rows that must be found, with those that must not be found in disinda. A row in neither
        // list is left open unless tam is set.
        QTest::addColumn<QList<int>>("icinde");
        QTest::addColumn<QList<int>>("disinda");
        QTest::addColumn<bool>("tam"); // icinde is the whole list
        QTest::newRow("true: switches that are on")
            << "true" << QList<int> { 8, 13, 16, 19, 21, 27, 42, 54, 62 }
            << QList<int> { 6, 9, 10, 11, 12, 14, 23, 48, 53, 63 } << false;
        QTest::newRow("case folds") << "TRUE" << QList<int> { 8, 62 } << QList<int> { 10 } << false;
        // The number is part of the service address that arama() stores before it searches, so the
        // match comes from a value inside the group.
        QTest::newRow("nested value") << "32001" << QList<int> { 71 } << QList<int> {} << true;
        QTest::newRow("nested key name") << "SERVIS_ADRESI" << QList<int> { 71, 72, 81, 82, 83 } << QList<int> {}
                                         << true;
        QTest::newRow("group by its key name") << "logo_sifre" << QList<int> { 71 } << QList<int> {} << true;
        // The prefix 27 is stored in the TERAZI_AYAR group. Row 44 is expected along with the
        // prefix row 45, although its own key is the barcode length, because it belongs to the
        // same group.
        QTest::newRow("scale prefixes") << "27" << QList<int> { 44, 45 } << QList<int> { 8, 56 } << false;
        QTest::newRow("no match") << "boyle_bir_ayar_yok" << QList<int> {} << QList<int> {} << true;
        // the caption the user reads, with or without the Turkish marks
        QTest::newRow("caption") << "kampanya kontrol" << QList<int> { 11 } << QList<int> { 8 } << false;
        // The capital dotted İ and the Ş must fold to the same letters as the plain "fislerine" of
        // the next row, so both spellings find row 3.
        QTest::newRow("caption, marks") << "FİŞLERİNE" << QList<int> { 3 } << QList<int> { 11 } << false;
        QTest::newRow("caption, no marks") << "fislerine" << QList<int> { 3 } << QList<int> { 11 } << false;
    }
    void arama()
    {
        QFETCH(QString, metin);
        QFETCH(QList<int>, icinde);
        QFETCH(QList<int>, disinda);
        QFETCH(bool, tam);
        // Stored before the state is used so that the search for "32001" has a known value to
        // find.
        S::yaz("REST_SERVIS_AYARLARI.SERVIS_ADRESI", QStringLiteral("http://localhost:32001"));
        S state;
        state.aramaMetni = metin;
        const QList<int> l = gorunenler(state);
        if (tam)
            QCOMPARE(l, icinde);
        for (int no : icinde)
            QVERIFY2(l.contains(no), qPrintable(QString::number(no)));
        for (int no : disinda)
            QVERIFY2(!l.contains(no), qPrintable(QString::number(no)));
    }

    // A password cannot be probed by typing pieces of it; its key's name still matches.
    void aramaSifreDegerleriniOkumaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("satirNo");
        QTest::addColumn<bool>("gorunur");
        // The searched texts are the passwords stored by the test itself; the rows with true
        // search for the key's name instead and must still find the row.
        QTest::newRow("mail password value") << "gizliMail9" << 59 << false;
        QTest::newRow("mail password name") << "yandex_mail_sifre" << 59 << true;
        QTest::newRow("nested password value") << "restParola7" << 71 << false;
        QTest::newRow("e-document password value") << "edevletSifre3" << 83 << false;
        QTest::newRow("e-document password name") << "SIFRE" << 83 << true;
    }
    void aramaSifreDegerleriniOkumaz()
    {
        QFETCH(QString, metin);
        QFETCH(int, satirNo);
        QFETCH(bool, gorunur);
        S::yaz("YANDEX_MAIL_SIFRE", QStringLiteral("gizliMail9"));
        S::yaz("REST_SERVIS_AYARLARI.LOGO_SIFRE", QStringLiteral("restParola7"));
        S::yaz("EDEVLET_AYARLARI.SIFRE", QStringLiteral("edevletSifre3"));
        S state;
        state.aramaMetni = metin;
        QCOMPARE(state.gorunur(satir(satirNo)), gorunur);
        // The hidden row alone would not be enough: these texts are stored nowhere else, so a
        // match on another row would mean that the password was read through that row, for example
        // through a shared group.
        if (!gorunur)
            QCOMPARE(gorunenler(state), QList<int>());
    }

    void depolama_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("satirNo"); // 0: the REST block's row of that key
        QTest::addColumn<QVariant>("onceki"); // written first when valid
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QVariant>("beklenen");
        // An invalid onceki writes nothing first, so the row starts from the value the environment
        // holds.
        const QVariant yok;
        const QVariant eski("eski");
        QTest::newRow("text typed") << "CARI_KOD_ONEK" << 5 << yok << "C." << QVariant("C.");
        // Rows treat an emptied field in two ways. Row 56, row 66 and the REST password keep the
        // stored text; rows 83, 74 and 78 store an empty text. The data holds both kinds, so a
        // change to one of them shows up here.
        QTest::newRow("text emptied keeps") << "YAZARKASA_MESAJI" << 56 << yok << "" << QVariant("Teşekkürler");
        QTest::newRow("password text emptied keeps") << "TELSAM_SIFRE" << 66 << eski << "" << eski;
        QTest::newRow("REST password emptied keeps") << "REST_SERVIS_AYARLARI.LOGO_SIFRE" << 0 << eski << "" << eski;
        QTest::newRow("free text emptied stores") << "EDEVLET_AYARLARI.SIFRE" << 83 << eski << "" << QVariant("");
        QTest::newRow("e-receipt password emptied stores") << "E_ADISYON_API_SIFRE" << 74 << eski << "" << QVariant("");
        QTest::newRow("catalogue emptied stores") << "KATALOG_TASARIM" << 78 << eski << "" << QVariant("");
    }

    // A number row stores a whole number, also one nested in a group.
    void sayiDepolama_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("satirNo");
        QTest::addColumn<double>("yazilan");
        QTest::newRow("number") << "ONDALIK_HANE_SAYISI" << 36 << 3.0;
        QTest::newRow("limit") << "YAZARKASA_FIS_UST_LIMIT" << 55 << 2500.0;
        QTest::newRow("tolerance") << "CEK_SENET_TOLERANS_GUN_SAYISI" << 24 << 5.0;
        QTest::newRow("port") << "SMTP_PORT" << 61 << 465.0;
        // The dotted path checks that a number inside a group is written with the same type as one
        // at the top level.
        QTest::newRow("scale barcode length") << "TERAZI_AYAR.BARKOD_UZUNLUK" << 44 << 12.0;
    }
    void sayiDepolama()
    {
        QFETCH(QString, yol);
        QFETCH(int, satirNo);
        QFETCH(double, yazilan);
        const AyarSatiri *s = S::satir(satirNo);
        QVERIFY(s);
        QCOMPARE(s->anahtar, yol);
        S state;
        // The value arrives as a double, as a number field gives it, and has to be stored as a
        // whole number: 12.0 becomes 12.
        state.sayiYaz(*s, yazilan);
        const QVariant d = S::deger(yol);
        QCOMPARE(d, QVariant(qint64(yazilan)));
        // QVariant compares 12.0 and 12 as equal, so the line above would also accept a stored
        // double; the type check does not.
        QCOMPARE(d.typeId(), QMetaType::LongLong);
        // None of these keys is among the recorded ones, so writing them must leave the change
        // record empty.
        QVERIFY(degisenler().isEmpty());
    }

    // A number row's field takes a whole number as typed, key by key: junk, a fraction or
    // an emptied field keeps the stored number, which the field shows again when left.
    // In English each number and text row has its caption above the field, so a filled
    // field ("13", "2000") still says what it holds.
    void alanBasliklari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("scale barcode length") << "TERAZI_AYAR.BARKOD_UZUNLUK"
                                              << "13"
                                              << "Scale Barcode Length";
        QTest::newRow("receipt upper limit") << "YAZARKASA_FIS_UST_LIMIT"
                                             << "2000"
                                             << "Cash Register Upper Limit";
        QTest::newRow("receipt message") << "YAZARKASA_MESAJI"
                                         << "Teşekkürler"
                                         << "Cash Register Message";
        QTest::newRow("smtp port") << "SMTP_PORT"
                                   << "587"
                                   << "SMTP Port";
        // An empty expected value skips the check of the content; here the caption is what counts.
        QTest::newRow("sender mail") << "YANDEX_MAIL" << QString() << "Sender Mail Address";
        QTest::newRow("price limit") << "ALIS_SATIS_FIYAT_LIMIT"
                                     << "20"
                                     << "Price Display Limit";
    }
    void alanBasliklari()
    {
        QFETCH(QString, yol);
        QFETCH(QString, deger);
        QFETCH(QString, baslik);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // Puts Turkish back even when a check ends the test early. The other tests compare Turkish
        // texts and would fail after this one otherwise.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // The page shows what the download brings, so the answer is set to the built-in settings
        // to make the expected numbers certain.
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 1, StaticVarsayilanlar::sistemAyarlari());
        AyarSistemPage sayfa;
        indirmeBitsin(sayfa);
        QTRY_VERIFY(sayfa.findChild<KwMetinAlani *>(yol));
        KwMetinAlani *alan = sayfa.findChild<KwMetinAlani *>(yol);
        // A number is compared by its value and not by the way the field writes it: the text is
        // read with sayiGirdisi() and turned back to "2000". A text that is no number, such as the
        // receipt message, is compared as it stands.
        if (!deger.isEmpty())
            QCOMPARE(Ortak::sayiGirdisi(alan->satir()->text()) ? QString::number(*Ortak::sayiGirdisi(alan->satir()->text()))
                                                              : alan->satir()->text(),
                deger);
        QVERIFY(alan->etiket());
        QCOMPARE(alan->etiket()->text(), baslik);
    }

    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<qint64>("beklenen"); // -1: the number stored before
        QTest::newRow("number") << "ONDALIK_HANE_SAYISI" << "3" << qint64(3);
        // The fraction is dropped and not rounded: 2,5 stores 2, where rounding up would give 3.
        QTest::newRow("number with decimal comma") << "ONDALIK_HANE_SAYISI" << "2,5" << qint64(2);
        QTest::newRow("number letters") << "ONDALIK_HANE_SAYISI" << "ab" << qint64(-1);
        QTest::newRow("number emptied") << "ONDALIK_HANE_SAYISI" << "" << qint64(-1);
        QTest::newRow("limit") << "YAZARKASA_FIS_UST_LIMIT" << "2500" << qint64(2500);
        // The letter does not spoil the entry: the digits typed before it are kept and 25 is
        // stored.
        QTest::newRow("limit with a letter") << "YAZARKASA_FIS_UST_LIMIT" << "25x" << qint64(25);
    }
    void sayiAlanlari()
    {
        QFETCH(QString, yol);
        QFETCH(QString, yazilan);
        QFETCH(qint64, beklenen);
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 1, StaticVarsayilanlar::sistemAyarlari());
        AyarSistemPage sayfa;
        indirmeBitsin(sayfa);
        // Read after the download, because the download may replace the number held in memory.
        // Rows that expect -1 compare with this value.
        const qint64 onceki = S::deger(yol).toLongLong();
        if (beklenen < 0)
            beklenen = onceki;
        QTRY_VERIFY(sayfa.findChild<KwSayiAlani *>(yol));
        QLineEdit *e = sayfa.findChild<KwSayiAlani *>(yol)->satir();
        // The field must show the stored number before anything is typed; otherwise a kept number
        // could not be told from one that was never shown.
        QCOMPARE(Ortak::sayiGirdisi(e->text()), std::optional<double>(double(onceki)));
        e->setFocus();
        // With the old text selected, the first key replaces it; without this "3" would be added
        // to the digits already there.
        e->selectAll();
        // keyClicks() with an empty text presses nothing, so the emptied field needs its own key:
        // Backspace on the selection.
        if (yazilan.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, yazilan);
        // Return ends the entry. After it both the stored number and the text in the field are
        // checked, since a refused entry must also disappear from view.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(S::deger(yol).toLongLong(), beklenen);
        QCOMPARE(Ortak::sayiGirdisi(e->text()), std::optional<double>(double(beklenen)));
    }
    void depolama()
    {
        QFETCH(QString, yol);
        QFETCH(int, satirNo);
        QFETCH(QVariant, onceki);
        QFETCH(QString, yazilan);
        QFETCH(QVariant, beklenen);
        if (onceki.isValid())
            S::yaz(yol, onceki);
        const AyarSatiri *s = S::satir(satirNo);
        // For satirNo 0 the row is found by its key among the REST rows. The checks that follow
        // stop the test if no row was found or if a numbered row is bound to another key than the
        // data says.
        for (const AyarSatiri &r : S::restSatirlari())
            if (!satirNo && r.anahtar == yol)
                s = &r;
        QVERIFY(s);
        QCOMPARE(s->anahtar, yol);
        S state;
        state.metinYaz(*s, yazilan);
        const QVariant d = S::deger(yol);
        QCOMPARE(d, beklenen);
        // The type is compared too, so an emptied text has to be stored as a text and not as a
        // null.
        QCOMPARE(d.typeId(), beklenen.typeId());
        QVERIFY(degisenler().isEmpty());
    }

    // The 1/0 switches show the stored integer and write integers, never booleans.
    void birSifirAnahtarlari_data()
    {
        QTest::addColumn<int>("satirNo");
        QTest::newRow("authorisation code filter") << 6;
        QTest::newRow("slip dates from the server") << 53;
        QTest::newRow("e-invoice") << 67;
        QTest::newRow("e-dispatch") << 68;
    }
    void birSifirAnahtarlari()
    {
        QFETCH(int, satirNo);
        const AyarSatiri &s = satir(satirNo);
        S state;
        // The reading is tested with values written past the state, so that a fault in cevir()
        // cannot hide one in acik().
        S::yaz(s.anahtar, qint64(1));
        QVERIFY(state.acik(s));
        S::yaz(s.anahtar, qint64(0));
        QVERIFY(!state.acik(s));
        state.cevir(s, true);
        // A stored true would give 1 through toLongLong() as well, so the type is what tells an
        // integer from a boolean.
        QCOMPARE(S::deger(s.anahtar).typeId(), QMetaType::LongLong);
        QCOMPARE(S::deger(s.anahtar).toLongLong(), 1);
        state.cevir(s, false);
        QCOMPARE(S::deger(s.anahtar).typeId(), QMetaType::LongLong);
        QCOMPARE(S::deger(s.anahtar).toLongLong(), 0);
    }

    void fisNumarasi_data()
    {
        QTest::addColumn<int>("satirNo");
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("yereldenOku");
        QTest::addColumn<bool>("yerel");
        QTest::addColumn<QStringList>("kayit");
        // from: the online source with local reading on, or the local source
        const QStringList online { "OTOMATIK_FIS_NO_GETIR" };
        QTest::newRow("online on") << 8 << true << true << false << false << online;
        // One source has to stay on, so switching the online one off brings the local one on and
        // ends local reading: {true, true, false} becomes {false, false, true}.
        QTest::newRow("online off") << 8 << false << false << false << true << online;
        // Local reading needs the online source, so turning it on from {false, false, true} gives
        // {true, true, false}. The online key changes here too, but as a side effect, and so it is
        // not recorded.
        QTest::newRow("read local on") << 9 << true << true << true << false << QStringList();
        QTest::newRow("read local off") << 9 << false << true << false << false << QStringList();
        QTest::newRow("local on") << 10 << true << false << false << true << QStringList();
        // Switching the local source off brings the online one back, with local reading off.
        QTest::newRow("local off") << 10 << false << true << false << false << QStringList();
    }
    void fisNumarasi()
    {
        QFETCH(int, satirNo);
        QFETCH(bool, yeni);
        QFETCH(bool, online);
        QFETCH(bool, yereldenOku);
        QFETCH(bool, yerel);
        QFETCH(QStringList, kayit);
        // Each turn starts from the state it can be turned from.
        if (satirNo == 8)
            fisNoYaz(yeni ? FisNo { false, false, true } : FisNo { true, true, false });
        else if (satirNo == 9)
            fisNoYaz(yeni ? FisNo { false, false, true } : FisNo { true, true, false });
        else
            fisNoYaz(yeni ? FisNo { true, true, false } : FisNo { false, false, true });
        S state;
        state.cevir(satir(satirNo), yeni);
        // The three switches are compared together: a turn that sets its own switch rightly but
        // leaves another one wrong must fail.
        QVERIFY(fisNoOku() == (FisNo { online, yereldenOku, yerel }));
        QCOMPARE(degisenler(), kayit);
    }

    // From any state that obeys the rule, every sequence of turns keeps it.
    void fisNumarasiKuraliKorunur()
    {
        // These are the three states the rule allows out of the eight that are possible, so no
        // allowed start is left out.
        const QList<FisNo> baslangiclar { { true, false, false }, { true, true, false }, { false, false, true } };
        const QList<int> satirlar { 8, 9, 10 };
        S state;
        for (const FisNo &b : baslangiclar) {
            // Three turns from three switches make 27 sequences, and with three starts 81 runs.
            // fisNoYaz(b) stands in the innermost loop because each run needs its start again.
            for (int a = 0; a < 3; ++a)
                for (int c = 0; c < 3; ++c)
                    for (int d = 0; d < 3; ++d) {
                        fisNoYaz(b);
                        for (int no : { satirlar[a], satirlar[c], satirlar[d] }) {
                            const AyarSatiri &s = satir(no);
                            state.cevir(s, !state.acik(s));
                            // Checked after each turn, not at the end, since a later turn could
                            // mend a state that was broken in between.
                            QVERIFY(kuralaUyar(fisNoOku()));
                        }
                    }
        }
    }

    // A downloaded state that breaks the rule shows as stored; the first turn mends it.
    void fisNumarasiKuralDisiIndirilen()
    {
        // Both sources are on, which the rule forbids. It is written directly because cevir()
        // would not leave such a state.
        fisNoYaz({ true, false, true });
        S state;
        QVERIFY(state.acik(satir(8)));
        QVERIFY(state.acik(satir(10)));
        state.cevir(satir(10), false);
        QVERIFY(kuralaUyar(fisNoOku()));
        // The same broken state is set again because the first turn has mended it; this time the
        // other source is switched off.
        fisNoYaz({ true, false, true });
        state.cevir(satir(8), false);
        QVERIFY(kuralaUyar(fisNoOku()));
    }

    // Each of the five names once, in the order of its first change; side effects are not
    // changes.
    void degisiklikKaydi()
    {
        S state;
        state.cevir(satir(27), false);
        state.cevir(satir(8), false); // turns the local source on as a side effect
        // A second turn of a switch that is already recorded: the name keeps its place and must
        // not appear twice.
        state.cevir(satir(8), true);
        state.cevir(satir(21), false);
        state.cevir(satir(27), true);
        state.cevir(satir(10), true); // turns the online source off: not recorded
        state.cevir(satir(49), true);
        state.cokluSecimYaz(satir(28), { qint64(2), qint64(5) });
        // A new selection replaces the old one: after {2, 5} and then {2} the stored list is [2],
        // and the key still appears once in the record.
        state.cokluSecimYaz(satir(28), { qint64(2) });
        // Rows 13 and 29 are not among the recorded ones. Their changes come last here, so a
        // wrongly recorded name would show at the end of the list.
        state.cevir(satir(13), false);
        state.cokluSecimYaz(satir(29), { qint64(2) });
        QCOMPARE(degisenler(),
            QStringList({ "SIFIRLAMADA_BELGE_VARSA_DURDUR", "OTOMATIK_FIS_NO_GETIR", "LOGO_GITMEYEN_BELGELERI_SILME",
                "PERAKENDE_OTOMATIK_FIS_NO_GETIR", "SECILEN_BELGE_ISLEMI_PARAMETRELERI" }));
        QCOMPARE(ayar("SECILEN_BELGE_ISLEMI_PARAMETRELERI").toList(), QVariantList { qint64(2) });
    }

    void secenekler()
    {
        S state;
        // Reduces a row's options to their ids. The key that holds the id differs from row to row,
        // so it is taken from idAlani; for row 32 it is "DovizTipi".
        auto idler = [&](int no) {
            QList<qint64> l;
            for (const QVariant &v : state.secenekler(satir(no)))
                l << v.toMap().value(satir(no).idAlani).toLongLong();
            return l;
        };
        QCOMPARE(idler(28).size(), 18);
        // Row 29 offers the list of row 28 without these four ids: 18 - 4 = 14.
        for (qint64 yasak : { 4, 10, 12, 14 }) {
            QVERIFY(idler(28).contains(yasak));
            QVERIFY(!idler(29).contains(yasak));
        }
        QCOMPARE(idler(29).size(), 14);
        QCOMPARE(idler(2), (QList<qint64> { 0, 1 }));
        QCOMPARE(idler(3), (QList<qint64> { 1, 2, 3, 4, 5 }));
        QCOMPARE(idler(4), (QList<qint64> { 1, 2, 3, 5 }));

        // Row 32 offers the active currencies only; a stored inactive one reads "seciniz".
        Static::dovizListesi() = {
            QVariantMap { { "DovizTipi", 0 }, { "DovizAdi", "TL" }, { "Aktif", 1 } },
            QVariantMap { { "DovizTipi", 1 }, { "DovizAdi", "USD" }, { "Aktif", 1 } },
            QVariantMap { { "DovizTipi", 20 }, { "DovizAdi", "EUR" }, { "Aktif", 0 } },
        };
        QCOMPARE(idler(32), (QList<qint64> { 0, 1 }));
        const QVariantList dovizler = state.secenekler(satir(32));
        QCOMPARE(KwSelectBox::altBaslik(dovizler, qint64(20), "DovizTipi", "DovizAdi"), dil("seciniz"));
        QCOMPARE(KwSelectBox::altBaslik(dovizler, qint64(1), "DovizTipi", "DovizAdi"), QStringLiteral("USD"));
        // Costing rows read "seciniz" while nothing is chosen.
        QCOMPARE(KwSelectBox::altBaslik(state.secenekler(satir(3)), ayar("URETIM_AYAR.FIYAT_ATAMASI"), "ID", "NAME"),
            dil("seciniz"));

        // The campaign rule: the chosen id as a number, 1 when nothing came.
        const QVariantList kampanya = state.secenekler(S::restSatirlari().last());
        QCOMPARE(kampanya.first().toMap().value("ADI").toString(), QStringLiteral("Logo Koşulları Uygulansın"));
        // The chosen id is handed over as text and has to be stored as the number 2. An empty
        // text, as in the next call, falls back to 1.
        state.kampanyaTuruYaz(kampanya.at(1).toMap().value("ID").toString());
        QCOMPARE(ayar("REST_SERVIS_AYARLARI.KAMPANYA_UYGULAMA_TURU"), QVariant(qint64(2)));
        state.kampanyaTuruYaz(QString());
        QCOMPARE(ayar("REST_SERVIS_AYARLARI.KAMPANYA_UYGULAMA_TURU"), QVariant(qint64(1)));
        // The option holds a language key; the text the user reads comes from getLangData().
        QCOMPARE(Static::getLangData(state.secenekler(satir(70)).at(1).toMap().value("NAME").toString()),
            QStringLiteral("ERP REST Servisi"));
    }

    void firmaBilgileri()
    {
        const QStringList anahtarlar { "FIRMA_TEL", "FIRMA_EPOSTA", "FIRMA_WEB_ADRES", "FIRMA_IBAN_BILGI", "FIRMA_LOGO",
            "BORC_BAKIYE_BILDIRIM_SABLONU", "ALACAK_BAKIYE_BILDIRIM_SABLONU", "VADE_BILDIRIM_SABLONU",
            "KAPANMAYAN_FATURA_BILDIRIM_SABLONU", "CARI_HAREKET_BILDIRIM_SABLONU" };
        QStringList gorulen;
        for (const FirmaBilgileri::Alan &a : FirmaBilgileri::alanlar())
            gorulen << a.anahtar;
        // The order is compared as well as the names, so a field that is moved fails here.
        QCOMPARE(gorulen, anahtarlar);
        // The built-in template has six spaces before each line and again after its last line
        // break. The compare is exact, so these spaces count as part of the text.
        const QString alti(6, QLatin1Char(' '));
        QCOMPARE(FirmaBilgileri::metin("BORC_BAKIYE_BILDIRIM_SABLONU"),
            alti + "Sayın #CariAdi#;\n" + alti + "#Tutar# tutarında borcunuz bulunmaktadır.\n" + alti);

        // Missing key: empty field; typing adds it; clearing stores "".
        QVariantMap firma = Static::ayarlarJsonSistem().value("FIRMA_BILGILERI").toMap();
        // Removed before the page is built, since the test wants to see how the page starts
        // without the key.
        firma.remove("FIRMA_WEB_ADRES");
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", firma);
        FirmaBilgileriPage sayfa;
        auto *web = sayfa.findChild<KwInputFieldV2 *>("FIRMA_WEB_ADRES");
        QCOMPARE(web->metin(), QString());
        // Typing has to create the key in the group, since there is nothing stored to replace.
        yazilsin(web->satir(), "ornek.com");
        QCOMPARE(ayar("FIRMA_BILGILERI.FIRMA_WEB_ADRES"), QVariant("ornek.com"));
        auto *borc = sayfa.findChild<KwInputFieldV2 *>("BORC_BAKIYE_BILDIRIM_SABLONU");
        QVERIFY(borc->cokSatirli());
        QCOMPARE(borc->metin(), FirmaBilgileri::metin("BORC_BAKIYE_BILDIRIM_SABLONU"));
        // An emptied template must be stored as an empty text. If the key were dropped or the
        // change ignored, the old template would remain in use.
        borc->cokSatir()->setPlainText(QString());
        QCOMPARE(ayar("FIRMA_BILGILERI.BORC_BAKIYE_BILDIRIM_SABLONU"), QVariant(""));
        QVERIFY(!sayfa.findChild<KwInputFieldV2 *>("FIRMA_TEL")->cokSatirli());
        QVERIFY(!sayfa.findChild<KwInputFieldV2 *>("FIRMA_LOGO")->toolTip().isEmpty());
    }

    // Opening downloads the settings and lays them over memory; a failed download warns
    // and leaves table and map as they were.
    void acilisIndirmesi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("neden");
        // The code 1 stands for success and 99 for a failed answer; neden is the message the
        // service sends along.
        QTest::newRow("downloaded") << 1 << QString();
        QTest::newRow("failed") << 99 << QString();
        QTest::newRow("failed with the service's reason") << 99 << QStringLiteral("Servis bakımda");
    }
    void acilisIndirmesi()
    {
        QFETCH(int, kod);
        QFETCH(QString, neden);
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        // The failed rows send this map too. The value 2 differs from the 1 held in memory, so
        // taking over the content of a failed answer would be noticed.
        servisteki.insert("LOGO_MODEL", qint64(2));
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, kod, servisteki, neden);
        // Gives the local table a known row, so that after a failed download "{}" shows that the
        // row was left alone.
        BllSistemAyarlari().bulkReplaceAll({ BllSistemAyarlari::ayarSatiri(QStringLiteral("{}")) });
        AyarSistemPage sayfa;
        // nothing is asked before the tab is shown
        QTest::qWait(20);
        QCOMPARE(m_ortam->sayi(AyarTestOrtami::getir), 0);
        sayfa.show();
        // The flag has to be set as soon as show() returns; indirmeBitsin() relies on this when it
        // waits for the flag to clear.
        QVERIFY(sayfa.state().yukleniyor);
        QTRY_COMPARE(m_ortam->sayi(AyarTestOrtami::getir), 1);
        if (kod == 1) {
            indirmeBitsin(sayfa);
            QCOMPARE(ayar("LOGO_MODEL").toLongLong(), 2);
            // Model 2 is the REST service, so the downloaded value must also bring up the REST
            // rows and not just change the map.
            QVERIFY(sayfa.findChild<QWidget *>("REST_SERVIS_AYARLARI.SERVIS_ADRESI"));
            QVERIFY(m_ortam->diyalog->snackler.isEmpty());
        } else {
            // what failed, with the service's reason when it gave one
            const QString metin = dil("sistem_ayarlari_indirilemedi") + (neden.isEmpty() ? QString() : "\n" + neden);
            QTRY_COMPARE(m_ortam->diyalog->snackler, QStringList { dil("uyari") + "|" + metin });
            QTRY_VERIFY(sayfa.findChild<QWidget *>("indirmeHatasi")->isVisible());
            QVERIFY(!sayfa.indirildi());
            QCOMPARE(ayar("LOGO_MODEL").toLongLong(), 1);
            // A failed download must not be written to the local table, or its content would
            // replace the settings kept there.
            QCOMPARE(BllSistemAyarlari().getAll().first().value("JSON_VALUE").toString(), QStringLiteral("{}"));
        }
    }

    // The system tab downloads when it is first shown; a failed download stays in that tab
    // with its retry, and the settings screen stays open: the service tab, where a wrong
    // address is mended, is still there.
    void indirmeBasarisizSekmedeKalir()
    {
        ayarlarSayfalariniKaydet();
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 99);
        // A real window is needed: the download waits until the tab is shown, and isVisible() is
        // false for widgets whose window is not shown.
        QMainWindow pencere;
        auto *yigin = new QStackedWidget;
        pencere.setCentralWidget(yigin);
        pencere.resize(900, 700);
        pencere.show();
        KwNavigator nav(yigin);
        // A page below the settings screen, so that a screen that closed itself after the failure
        // would lower the depth from 2 to 1 and uncover this label.
        auto *alt = new QLabel("alt");
        auto altGorev = nav.push(alt, "/alt");
        auto *ayarlar = new AyarlarPage;
        auto gorev = nav.push(ayarlar, "/AyarlarPage");
        QTest::qWait(20);
        // Opening the settings screen asks the service for nothing, because the system tab (index
        // 2) is not the one shown first.
        QCOMPARE(m_ortam->sayi(AyarTestOrtami::getir), 0);
        QTabBar *serit = ayarlar->findChild<KavTabBar *>(QStringLiteral("sekmeler"))->serit();
        // A click on the tab itself takes the user's way to the page, including the tab bar's own
        // signals.
        QTest::mouseClick(serit, Qt::LeftButton, {}, serit->tabRect(2).center());
        auto *sistem = ayarlar->findChild<AyarSistemPage *>();
        QTRY_VERIFY(sistem->findChild<QWidget *>("indirmeHatasi")->isVisible());
        QCOMPARE(m_ortam->diyalog->snackler, QStringList { dil("uyari") + "|" + dil("sistem_ayarlari_indirilemedi") });
        QCOMPARE(nav.derinlik(), 2);
        QCOMPARE(nav.ustSayfa(), ayarlar);
        // the other tabs stay usable
        QTest::mouseClick(serit, Qt::LeftButton, {}, serit->tabRect(3).center());
        QTRY_VERIFY(ayarlar->findChild<KwServisAyar *>()->isVisible());
        QTest::mouseClick(serit, Qt::LeftButton, {}, serit->tabRect(2).center());
        // the retry downloads again, and its answer fills the tab
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("LOGO_MODEL", qint64(2));
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 1, servisteki);
        // The answer is replaced before the retry is pressed, so the second request succeeds where
        // the first one failed.
        QTRY_VERIFY(sistem->findChild<QPushButton *>("tekrarDene")->isVisible());
        sistem->findChild<QPushButton *>("tekrarDene")->click();
        QTRY_VERIFY(sistem->indirildi());
        // One failed download and one retry. Leaving the tab and coming back in between must not
        // have started another.
        QCOMPARE(m_ortam->sayi(AyarTestOrtami::getir), 2);
        QCOMPARE(ayar("LOGO_MODEL").toLongLong(), 2);
        QVERIFY(!sistem->findChild<QWidget *>("indirmeHatasi")->isVisible());
        nav.pop();
        nav.pop();
    }

    // A page closed while the download waits is left alone.
    void indirmeSurerkenKapanir()
    {
        m_ortam->servis->isleyici(AyarTestOrtami::getir, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = StaticVarsayilanlar::sistemAyarlari();
            FakeService::Cevap c = FakeService::sonuc(s);
            // The answer comes 300 ms after the request, so the delete below falls while the
            // download waits; the 600 ms wait then lets the late answer arrive.
            c.gecikmeMs = 300;
            return c;
        });
        auto *sayfa = new AyarSistemPage;
        sayfa->show();
        QTRY_COMPARE(m_ortam->sayi(AyarTestOrtami::getir), 1);
        delete sayfa;
        QTest::qWait(600);
        QVERIFY(m_ortam->diyalog->snackler.isEmpty());
    }

    // The search field redraws the list; the field, the tabs and the company information
    // stay whatever it finds.
    void aramaSayfada()
    {
        AyarSistemPage sayfa;
        indirmeBitsin(sayfa);
        QVERIFY(satirWidget(sayfa, 10));
        // "true" keeps row 8, which is on, and hides row 10, which is off. The next text matches
        // no row, which leaves the list empty.
        yazilsin(aramaAlani(sayfa), "true");
        QTRY_VERIFY(!satirWidget(sayfa, 10));
        QVERIFY(satirWidget(sayfa, 8));
        yazilsin(aramaAlani(sayfa), "boyle_bir_ayar_yok");
        QTRY_VERIFY(!satirWidget(sayfa, 8));
        QVERIFY(sayfa.findChild<KavTabBar *>("sistemSekmeleri"));
        QVERIFY(sayfa.findChild<FirmaBilgileriPage *>());
        // Moving to the company information must keep the search text, so that the list is still
        // filtered when the user comes back.
        sayfa.onItemTapped(1);
        QCOMPARE(sayfa.state().aramaMetni, QStringLiteral("boyle_bir_ayar_yok"));
        QCOMPARE(sayfa.findChild<QStackedWidget *>("altGovde")->currentIndex(), 1);
    }

    // The company information shows, and so writes back, the downloaded values, not the
    // ones this machine held before the download.
    void firmaBilgileriIndirilenleriGosterir()
    {
        // Memory and service get different numbers, 111 and 222, so the field shows which of the
        // two it was filled from.
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", QVariantMap { { "FIRMA_TEL", "111" } });
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("FIRMA_BILGILERI", QVariantMap { { "FIRMA_TEL", "222" } });
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 1, servisteki);
        AyarSistemPage sayfa;
        // The company page is not built before the download has ended; built earlier, it would
        // start with the old number and could write that back.
        QVERIFY(!sayfa.findChild<FirmaBilgileriPage *>());
        indirmeBitsin(sayfa);
        sayfa.onItemTapped(1);
        QTRY_VERIFY(sayfa.findChild<FirmaBilgileriPage *>());
        auto *tel = sayfa.findChild<FirmaBilgileriPage *>()->findChild<KwInputFieldV2 *>("FIRMA_TEL");
        QVERIFY(tel);
        QCOMPARE(tel->metin(), QStringLiteral("222"));
        QCOMPARE(sayfa.findChild<QStackedWidget *>("altGovde")->currentIndex(), 1);
    }

    // Rows that come and go with another row's value.
    void kosulluSatirlar()
    {
        QList<QPair<QString, QVariantMap>> acilan;
        // Stands in for the pages that would open. For the scale page it also stores a new prefix
        // list, as an edit there would, so that the redraw after its return has something to show.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan.append({ s, a });
            if (s == QLatin1String("TeraziBarkodDegerPage"))
                S::yaz("TERAZI_AYAR.BARKOD_ISLEMLERI",
                    QVariantList { QVariantMap { { "DEGER", "21" }, { "BOLUM", qint64(100) } } });
            co_return QVariant();
        };
        AyarSistemPage sayfa;
        indirmeBitsin(sayfa);

        // tolerance under the cheque check, its divider always
        QVERIFY(satirWidget(sayfa, 24)->findChild<QFrame *>("ayirici"));
        QVERIFY(!sayfa.findChild<QWidget *>("CEK_SENET_TOLERANS_GUN_SAYISI"));
        anahtar(sayfa, "CEK_SENET_VADE_KONTROLU")->click();
        QTRY_VERIFY(sayfa.findChild<QWidget *>("CEK_SENET_TOLERANS_GUN_SAYISI"));

        // paper invoices while an e-document kind is 1
        QVERIFY(!anahtar(sayfa, "KAGIT_FATURAYA_IZIN_VERME"));
        QVERIFY(satirWidget(sayfa, 69)->findChild<QFrame *>("ayirici"));
        // One e-document kind turned to 1 is enough to bring up the paper invoice switch.
        anahtar(sayfa, "E_IRSALIYE_TURU")->click();
        QTRY_VERIFY(anahtar(sayfa, "KAGIT_FATURAYA_IZIN_VERME"));

        // the day-end mail settings while the day-end mail is on
        QVERIFY(!sayfa.findChild<QPushButton *>("crmGunSonuMail"));
        // The mail button is tried both ways: turning the switch on brings it, and the click
        // further below takes it away again.
        anahtar(sayfa, "CRM_GUN_SONU_MAIL_GONDEREBILSIN")->click();
        QTRY_VERIFY(sayfa.findChild<QPushButton *>("crmGunSonuMail"));
        sayfa.findChild<QPushButton *>("crmGunSonuMail")->click();
        QTRY_COMPARE(acilan.size(), 1);
        QCOMPARE(acilan.last().first, QStringLiteral("BildirimIslemleriPage"));
        QCOMPARE(acilan.last().second.value("gonderimModu"), QVariant(false));
        QCOMPARE(acilan.last().second.value("tur").toInt(), 2);
        // isNull() is true for an absent argument as well as for a null one, so either may be
        // passed.
        QVERIFY(acilan.last().second.value("sablon").isNull());
        anahtar(sayfa, "CRM_GUN_SONU_MAIL_GONDEREBILSIN")->click();
        QTRY_VERIFY(!sayfa.findChild<QPushButton *>("crmGunSonuMail"));

        // the search parameters open with the restriction off
        QVERIFY(!anahtar(sayfa, "ARAMA_PARAMETRELERINI_KISITLA")->isChecked());
        sayfa.findChild<QPushButton *>("aramaParametreleri")->click();
        QTRY_COMPARE(acilan.size(), 2);
        QCOMPARE(acilan.last().first, QStringLiteral("AramaParametreleriWidget"));
        sayfa.findChild<QPushButton *>("baglanti_43")->click();
        QTRY_COMPARE(acilan.size(), 3);
        QCOMPARE(acilan.last().first, QStringLiteral("TahsilatOdemeGonderimSekliWidget"));

        // the scale prefixes, drawn again after their page closes
        auto teraziMetinleri = [&] {
            QStringList l;
            for (QLabel *e : satirWidget(sayfa, 45)->findChildren<QLabel *>("teraziSatiri"))
                l << e->text();
            return l;
        };
        // One line for each built-in prefix: the divisor in bold, then the prefix.
        QCOMPARE(teraziMetinleri(),
            QStringList({ "<b>1000</b>  27", "<b>1000</b>  28", "<b>1</b>  29" }));
        sayfa.findChild<QToolButton *>("teraziDuzenle")->click();
        QTRY_COMPARE(teraziMetinleri(), QStringList { "<b>100</b>  21" });
        QCOMPARE(acilan.last().first, QStringLiteral("TeraziBarkodDegerPage"));

        // the REST block shows at once when the REST model is chosen
        QVERIFY(!sayfa.findChild<QWidget *>("REST_SERVIS_AYARLARI.SERVIS_ADRESI"));
        auto *model = sayfa.findChild<QComboBox *>("LOGO_MODEL");
        // The option is found by its stored value 2, so the test does not depend on its place in
        // the list.
        const int rest = model->findData(qint64(2));
        QVERIFY(rest >= 0);
        QCOMPARE(model->itemText(rest), QStringLiteral("ERP REST Servisi"));
        model->setCurrentIndex(rest);
        // The index set by code does not emit activated(), so the user's choice is signalled by
        // hand.
        Q_EMIT model->activated(rest);
        QTRY_VERIFY(sayfa.findChild<QWidget *>("REST_SERVIS_AYARLARI.SERVIS_ADRESI"));
        QCOMPARE(ayar("LOGO_MODEL"), QVariant(qint64(2)));
        auto *sifre = sayfa.findChild<KwMetinAlani *>("REST_SERVIS_AYARLARI.LOGO_SIFRE");
        QCOMPARE(sifre->satir()->echoMode(), QLineEdit::Password);
    }

    // The row shows the customer it stores, also for an administrator with a predefined
    // customer of their own; a pick stores the picked reference.
    void varsayilanCari()
    {
        // Three customers with separate parts: 11 belongs to the signed-in user, 22 is stored in
        // the settings and 33 is picked later.
        BllCariKart().bulkInsert(QList<QVariantMap> {
            { { "LOGICALREF", 11 }, { "CODE", "K1" }, { "DEFINITION_", "Kendi Carim" } },
            { { "LOGICALREF", 22 }, { "CODE", "P1" }, { "DEFINITION_", "Peşin Cari" } },
            { { "LOGICALREF", 33 }, { "CODE", "Y1" }, { "DEFINITION_", "Yeni Cari" } } });
        // Gives the user a predefined customer of their own, 11. It must not appear in this row at
        // any step below.
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { "YETKI_ROOT", QVariantMap { { "CARI_YETKI", QVariantMap { { "ON_TANIMLI_CARI_ID", 11 } } } } } })));
        {
            S state;
            state.onTanimliCariGetir();
            // Before the download the row asks for a customer instead of showing the user's own
            // one.
            QCOMPARE(state.varsayilanCariMetni(), dil("Cari Seçmek İçin Tıklayınız."));
        }
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("PESIN_SATIS_CARISI", qint64(22));
        m_ortam->servis->sonucVer(AyarTestOrtami::getir, 1, servisteki);
        int acilan = 0;
        BllCariKart::cariSecici() = [&](int) -> QCoro::Task<QVariant> {
            ++acilan;
            // The first call returns nothing, as a cancelled pick does; the second returns
            // customer 33.
            co_return acilan == 1 ? QVariant() : QVariant(QVariantMap { { "LOGICALREF", 33 }, { "DEFINITION_", "Yeni Cari" } });
        };
        AyarSistemPage sayfa;
        indirmeBitsin(sayfa);
        // Finds the button again at each use, since the row may be drawn again after a pick.
        auto cari = [&] { return sayfa.findChild<QPushButton *>("PESIN_SATIS_CARISI"); };
        QVERIFY(cari()->text().contains("Peşin Cari"));
        cari()->click();
        QTRY_COMPARE(acilan, 1);
        // A cancelled pick leaves the stored customer 22 in place.
        QCOMPARE(ayar("PESIN_SATIS_CARISI").toLongLong(), 22);
        cari()->click();
        QTRY_COMPARE(ayar("PESIN_SATIS_CARISI").toLongLong(), 33);
        QTRY_VERIFY(cari()->text().contains("Yeni Cari"));
    }

    // The whole road: the system tab downloads, the search finds the switch, the turn is
    // saved from the settings home with the change record.
    void ayarlarSayfasindanKayit()
    {
        ayarlarSayfalariniKaydet();
        AyarlarPage ayarlar;
        ayarlar.resize(900, 700);
        ayarlar.show();
        auto *sistem = ayarlar.findChild<AyarSistemPage *>();
        QVERIFY(sistem);
        QTabBar *serit = ayarlar.findChild<KavTabBar *>(QStringLiteral("sekmeler"))->serit();
        QTest::mouseClick(serit, Qt::LeftButton, {}, serit->tabRect(2).center());
        QCOMPARE(ayarlar.state().sonDokunulanSekme, 2);
        indirmeBitsin(*sistem);
        yazilsin(aramaAlani(*sistem), "true");
        // Row 10 disappears because the local source is off. Waiting for that makes sure that the
        // switch clicked next belongs to the filtered list.
        QTRY_VERIFY(!satirWidget(*sistem, 10));
        QTRY_VERIFY(anahtar(*sistem, "OTOMATIK_FIS_NO_GETIR"));
        anahtar(*sistem, "OTOMATIK_FIS_NO_GETIR")->click();
        // Forgets the download requests, so the count below is of the save alone.
        m_ortam->servis->temizle();
        auto *kaydet = ayarlar.findChild<QToolButton *>(QStringLiteral("kaydetButonu"));
        kaydet->click();
        // The button being enabled is taken as the end of the save, so the requests are read after
        // this wait.
        QTRY_VERIFY_WITH_TIMEOUT(kaydet->isEnabled(), 10000);
        const auto istekler = m_ortam->servis->isteklerYolu(AyarTestOrtami::kaydet);
        QCOMPARE(istekler.size(), 1);
        const QVariantMap gonderilen = KavJson::parse(istekler.first().form.value("ayar_json").toUtf8()).toMap();
        QCOMPARE(gonderilen.value("OTOMATIK_FIS_NO_GETIR"), QVariant(false));
        // The local source was not touched: its true comes from the slip number rule. It is sent
        // with the rest, while the change record names just the switch that was turned.
        QCOMPARE(gonderilen.value("OTOMATIK_FIS_NO_GETIR_YEREL"), QVariant(true));
        QCOMPARE(gonderilen.value("CHANGED_DEFAULT_SETTINGS").toList(), QVariantList { "OTOMATIK_FIS_NO_GETIR" });
    }
};

KAV_TEST(AyarSistemTest)
#include "tst_AyarSistemTest.moc"
