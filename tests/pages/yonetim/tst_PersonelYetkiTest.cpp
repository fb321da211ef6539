/*
 * Tests the editor for one person's rights at two levels. Some tests build PersonelYetkiPageState
 * directly and check how it merges, filters and stores values; others open a PersonelYetkiPage on
 * a navigator and click through it. Page tests register the answers of the fake service first,
 * open the page, wait until the B2B firms have arrived as the sign that loading is over, then act
 * and read back the recorded requests. Environment and service are new for every data row, but
 * language, settings and open dialogs are process-wide, so cleanup puts those back by hand.
 */
#include "BaseRepository.h"
#include "KavBekle.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTabBar.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwSnackBar.h"
#include "KwAppBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"
#include "personel_yetki/PersonelYetkiPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

namespace {

// Each path serves twice, as the key under which an answer is registered and as the filter for the
// recorded requests. It has to match what the page requests exactly, or the answer is not found
// and the request counts stay at zero.
const QString kayitYolu = QStringLiteral("/api/Kullanici/PersonelGetirByID");
const QString sayfaYolu = QStringLiteral("/api/Kullanici/YetkilerYonetim");
const QString sayfaKaydetYolu = QStringLiteral("/api/Kullanici/SayfaYetkiKaydet");
const QString ozellikKaydetYolu = QStringLiteral("/api/Kullanici/PersonelEkleGuncelle");
const QString kopyaYolu = QStringLiteral("/api/Kullanici/YetkiKopyala");
const QString firmaYolu = QStringLiteral("/api/Firma/FirmalarDonemler");
const QString b2bYolu = QStringLiteral("/api/V604Genel/GetAllSettings");

using Tur = PersonelYetkiPageState::Tur;

// Builds one page record in the shape the service sends. EK is a field the tests never edit:
// kayitSenaryosu expects it back in the saved list, which shows that a save returns whole records
// and not only the flags.
QVariantMap sayfa(int id, int ust, bool erisim = false)
{
    return { { "PAGE_ID", id }, { "PARENT_PAGE_ID", ust }, { "PAGE_NAME", QString("Sayfa %1").arg(id) },
        { "CULTURE", "tr-TR" }, { "C_ACCESS", erisim }, { "C_ADD", false }, { "C_UPDATE", false },
        { "C_DELETE", false }, { "EK", "kalir" } };
}

// Every key path of a document, nested maps walked.
QStringList anahtarYollari(const QVariantMap &m, const QString &on = {})
{
    QStringList l;
    // QVariantMap iterates in key order, so two documents with the same keys give equal lists
    // whatever their values are. For example {A:{B:1},C:2} gives /A, /A/B, /C.
    for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
        const QString yol = on + "/" + it.key();
        l << yol;
        // Only maps are entered. A list, or a text that holds JSON, counts as one leaf, so
        // differences inside it do not show in the result.
        if (it.value().typeId() == QMetaType::QVariantMap)
            l << anahtarYollari(it.value().toMap(), yol);
    }
    return l;
}

// Joins verb and path, such as "POST /api/...", so that one list comparison checks the order of
// the requests and their methods together.
QStringList yollar(const QList<FakeService::Istek> &istekler)
{
    QStringList l;
    for (const FakeService::Istek &i : istekler)
        l << QString::fromLatin1(i.method) + " " + i.path;
    return l;
}

// Returns a copy of the first control with that key, or a default one with an empty key when no
// group has it. A misspelt key therefore does not fail here; a test that depends on the control
// should compare k.anahtar first, as saklama does.
PersonelYetkiPageState::Kontrol bul(const QList<PersonelYetkiPageState::Grup> &gruplar, const QString &anahtar)
{
    for (const auto &g : gruplar)
        for (const auto &k : g.kontroller)
            if (k.anahtar == anahtar)
                return k;
    return {};
}

// What the feature-rights tab shows: each control of the groups and of the templates with
// its place in its group and its texts, in the groups' order.
QStringList resim(PersonelYetkiPage *s)
{
    QStringList l;
    QStringList anahtarlar;
    const PersonelYetkiPageState &d = s->durum();
    for (const auto &g : d.belgeSekmesi() + d.malzemeSekmesi() + d.cariSekmesi())
        for (const auto &k : g.kontroller)
            anahtarlar << k.anahtar;
    // The template fields are not part of the three group lists, so their codes are added
    // separately; otherwise changes to them would go unnoticed.
    for (const auto &[kod, ad] : PersonelYetkiPageState::sablonAdlari())
        anahtarlar << kod;
    for (const QString &a : anahtarlar) {
        // Controls carry their key as object name. All matches are collected because their number
        // goes into the line: a control drawn twice, or an old one left beside its successor, then
        // makes two pictures differ.
        const QList<QWidget *> bulunan = s->findChildren<QWidget *>(a);
        // A control that is not drawn gives no line. Hidden and filtered controls thus show up as
        // missing entries when two pictures are compared.
        if (bulunan.isEmpty())
            continue;
        QWidget *w = bulunan.first();
        QString yer;
        // Only a parent with a grid layout gives a place, written "row,column". Elsewhere the
        // place stays empty but keeps its blank in the line, so the texts still begin at the
        // fourth field.
        if (auto *izgara = qobject_cast<QGridLayout *>(w->parentWidget()->layout())) {
            int r = 0, c = 0, rs = 0, cs = 0;
            izgara->getItemPosition(izgara->indexOf(w), &r, &c, &rs, &cs);
            yer = QString("%1,%2").arg(r).arg(c);
        }
        QStringList metinler;
        // Brackets mark field contents and angle brackets a combo box choice, so an empty field
        // still leaves "[]" and cannot be confused with a caption.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (auto *e = qobject_cast<QLabel *>(c))
                metinler << e->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(c))
                metinler << b->text();
            else if (auto *le = qobject_cast<QLineEdit *>(c))
                metinler << "[" + le->text() + "]";
            else if (auto *cb = qobject_cast<QComboBox *>(c))
                metinler << "<" + cb->currentText() + ">";
        }
        // The texts are filled in last, so a percent sign with a digit inside a caption is not
        // taken for a placeholder.
        l << QString("%1 %2 %3 %4").arg(a, yer).arg(bulunan.size()).arg(metinler.join('|'));
    }
    return l;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init and cleanup run around every single row, so request counts always start from
// zero.
class PersonelYetkiTest : public QObject
{
    Q_OBJECT
private:
    // The environment is created before the service and released after it; cleanup resets the two
    // in that order explicitly.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Registers the person's record. OZELLIK_JSON is added only when a valid variant is passed,
    // which keeps a record without a document distinct from one whose document is an empty text.
    // With auth 1 the page tree shows labels instead of switches, with 3 it can be edited.
    void kullaniciVer(int id, int auth, const QVariant &ozellik = QVariant())
    {
        QVariantMap k { { "ID", id }, { "CLIENT_NAME", "Ali Veli" }, { "AUTH_ID", auth },
            { "SLS_USER_NAME", "ali" } };
        if (ozellik.isValid())
            k.insert("OZELLIK_JSON", ozellik);
        m_servis->sonucVer(kayitYolu, 1, k);
    }
    void sayfalarVer(const QVariantList &sayfalar)
    {
        m_servis->sonucVer(sayfaYolu, 1, QVariantMap { { "YetkiliSayfalar", sayfalar } });
    }
    // Two firms, because page tests wait for b2bFirmalar to reach size 2. This read is the last
    // step of loading, so once it has arrived the record, the pages and the document are in place
    // as well.
    void b2bVer()
    {
        m_servis->sonucVer(b2bYolu, 1,
            QVariantList { QVariantMap { { "ID", 4 }, { "OZEL_ALAN1", "Dört" }, { "AYAR_JSON", QVariantMap { { "a", 1 } } } },
                QVariantMap { { "ID", 7 }, { "OZEL_ALAN1", "Yedi" }, { "AYAR_JSON", QVariantMap { { "b", 2 } } } } });
    }
    // A loaded editor on a navigator above one page, as the personnel list opens it.
    struct Acik
    {
        // The navigator takes the address of the stack, so the stack has to be declared first;
        // members are destroyed in reverse order and the stack then outlives the navigator.
        QStackedWidget yigin;
        KwNavigator nav { &yigin };
        PersonelYetkiPage *sayfa = nullptr;
    };
    void ac(Acik &a, qint64 id = 5)
    {
        // An empty page goes below the editor so the depth tells what happened: 2 means the editor
        // is still open, 1 that it closed, 0 that the page under it closed too.
        a.nav.push(new QWidget, "/PersonellerPage");
        a.sayfa = new PersonelYetkiPage(id, { QVariantMap { { "LOGICALREF", 10 }, { "NAME", "Merkez" }, { "ACTIVE", 0 } } });
        a.sayfa->resize(700, 900);
        a.nav.push(a.sayfa, "PersonelYetkiPage");
        // Without a shown top-level widget isVisible() is false for every child, and the
        // visibility checks of the tests would mean nothing.
        a.yigin.show();
    }
    // The document is an optional that stays empty until record and pages were read and the text
    // was accepted, so it serves as the sign of a successful load even when the B2B read fails.
    static bool yuklendi(PersonelYetkiPage *s) { return s->durum().belge.has_value(); }
    QVariantMap kaydedilenBelge() const
    {
        // The document is encoded twice: the form field holds the user record as JSON, and
        // OZELLIK_JSON inside it is a text that is JSON again. The newest save is read; with no
        // save yet the result is an empty map, so a comparison fails instead of reading from an
        // empty list.
        const auto istekler = m_servis->isteklerYolu(ozellikKaydetYolu);
        if (istekler.isEmpty())
            return {};
        const QVariantMap kayit = KavJson::parse(istekler.last().form.value("kullanici").toUtf8()).toMap();
        return KavJson::parse(kayit.value("OZELLIK_JSON").toString().toUtf8()).toMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Prepares a signed-in user with ID 1 who edits somebody else, since the tests open ID 5. Both
    // saves succeed by default, and a test that needs another outcome registers its own answer for
    // the path afterwards.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The address of the fake service has to be stored before a page opens, because loading
        // starts on its own and sends its first request to the stored address.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        KavLocalStorage().storagePersonelEkle({ { "ID", 1 }, { "AUTH_ID", 1 } });
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", 2);
        m_servis->sonucVer(firmaYolu, 1, QVariantList());
        m_servis->sonucVer(sayfaKaydetYolu, 1);
        m_servis->sonucVer(ozellikKaydetYolu, 1);
    }
    // Runs after a failed row too. QVERIFY and QCOMPARE leave the test function at once, so
    // dialogs, messages, settings and language may still be as that row left them and would carry
    // over into the next one.
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // Lets the closing dialogs and messages finish their pending events while the service and
        // the environment still exist.
        QCoreApplication::processEvents();
        m_servis.reset();
        m_ortam.reset();
    }

    void yuklemeSirasi()
    {
        kullaniciVer(5, 3);
        // The second record has another culture and must not reach the editor, which is why only
        // one page is expected below although two were sent.
        sayfalarVer({ sayfa(1, 0), QVariantMap { { "PAGE_ID", 2 }, { "CULTURE", "en-US" } } });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        // Requests under /NoAuth/ are not steps of the loading and may come in between, so they
        // are left out before the order is compared.
        QStringList sira;
        for (const QString &y : yollar(m_servis->istekler))
            if (!y.contains("/NoAuth/"))
                sira << y;
        QCOMPARE(sira, (QStringList { "POST " + kayitYolu, "POST " + sayfaYolu, "POST " + firmaYolu, "GET " + b2bYolu }));
        const auto sayfaIstegi = m_servis->isteklerYolu(sayfaYolu).first();
        QCOMPARE(sayfaIstegi.form.value("clientID"), QString("5"));
        // The 3 is the AUTH_ID of the record just read. The page request depends on it, so the
        // record has to be read before the pages.
        QCOMPARE(sayfaIstegi.form.value("yetkiID"), QString("3"));
        QCOMPARE(a.sayfa->durum().sayfalar.size(), 1);
        QCOMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        QCOMPARE(a.sayfa->findChild<KwAppBar *>()->baslikEtiketi()->text(), QString("Ali Veli"));
        QVERIFY(!a.sayfa->findChild<QWidget *>("yukleniyor")->isVisible());
    }

    // The loading stops at the step that failed with one message, the service's reason when
    // it sent one, and the editor closes: no endless progress indicator, nothing sent.
    void yuklemeDurur_data()
    {
        QTest::addColumn<int>("kayitKodu");
        QTest::addColumn<int>("sayfaKodu");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QVariant>("ozellik");
        QTest::addColumn<QString>("gorunen");
        const QString ne = QStringLiteral("Personelin yetkileri okunamadı; hiçbir şey değiştirilmedi.");
        // The general text comes first, and a reason from the service is added on a new line. Rows
        // without a reason expect the general text alone, with no empty line after it.
        QTest::newRow("record read fails") << 99 << 1 << "" << QVariant() << ne;
        QTest::newRow("record read refused with a reason")
            << 0 << 1 << "Kullanıcı bulunamadı" << QVariant() << ne + "\nKullanıcı bulunamadı";
        QTest::newRow("page read refused with a reason")
            << 1 << 0 << "Sayfalar okunamadı" << QVariant() << ne + "\nSayfalar okunamadı";
        QTest::newRow("page read fails") << 1 << 99 << "" << QVariant() << ne;
        // In the last two rows both reads succeed and the document itself is unusable. A list is
        // valid JSON but no object, so it is refused just like text that cannot be parsed;
        // starting from the defaults instead would overwrite the stored rights on the next save.
        QTest::newRow("document is a list") << 1 << 1 << "" << QVariant("[1,2]") << ne;
        QTest::newRow("document is no JSON") << 1 << 1 << "" << QVariant("{abc") << ne;
    }
    void yuklemeDurur()
    {
        QFETCH(int, kayitKodu);
        QFETCH(int, sayfaKodu);
        QFETCH(QString, mesaj);
        QFETCH(QVariant, ozellik);
        QFETCH(QString, gorunen);
        // Code 1 is success and needs a record as its result; every other code is registered with
        // an empty result and the row's message.
        if (kayitKodu == 1)
            kullaniciVer(5, 3, ozellik);
        else
            m_servis->sonucVer(kayitYolu, kayitKodu, QVariant(), mesaj);
        if (sayfaKodu == 1)
            sayfalarVer({ sayfa(1, 0) });
        else
            m_servis->sonucVer(sayfaYolu, sayfaKodu, QVariant(), mesaj);
        Acik a;
        ac(a);
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join("|")));
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        QVERIFY(!yuklendi(a.sayfa));
        d->accept();
        // Only accepting the message closes the editor, and the page below it remains.
        QTRY_COMPARE(a.nav.derinlik(), 1);
        // The B2B read comes after the failing steps in the loading order, so its absence shows
        // that the sequence really stopped.
        QCOMPARE(m_servis->isteklerYolu(b2bYolu).size(), 0);
        QVERIFY(m_servis->isteklerYolu(sayfaKaydetYolu).isEmpty());
    }

    // A failed B2B read does not stop the editor, unlike a failed record or page read: the
    // document is loaded, a message appears for 3000 ms, and only the control that would offer the
    // firms is missing.
    void b2bHatasiKirmiziUyari()
    {
        kullaniciVer(5, 3);
        sayfalarVer({});
        m_servis->sonucVer(b2bYolu, 0, QVariant(), "yok");
        Acik a;
        ac(a);
        QTRY_VERIFY(KwSnackBar::gorunen());
        QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains("B2B firmaları getirilirken hata oluştu"));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 3000);
        QVERIFY(yuklendi(a.sayfa));
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        // The other control of the tab is awaited first. The tab is built after it is selected, so
        // checking the absence of the B2B control at once would pass on an empty tab.
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("YETKILI_FIRMALAR"));
        QVERIFY(!a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        QVERIFY(a.sayfa->findChild<QWidget *>("YETKILI_FIRMALAR"));
    }

    // The stored document over the defaults.
    void birlestirme_data()
    {
        QTest::addColumn<QVariant>("ozellik");
        QTest::addColumn<QVariant>("yaricap");
        // 500 is the radius in the default document. A record without a document and one with an
        // empty text both end up with the defaults.
        QTest::newRow("missing") << QVariant() << QVariant(500.0);
        QTest::newRow("empty") << QVariant("") << QVariant(500.0);
        QTest::newRow("integer over decimal")
            << QVariant(R"({"YETKI_ROOT":{"CARI_YETKI":{"KONUM_YARICAPI":250}}})") << QVariant(250);
        // A stored value of the wrong type is replaced by the default, while an integer where the
        // default is a decimal is accepted, as the row above shows with 250.
        QTest::newRow("text over decimal")
            << QVariant(R"({"YETKI_ROOT":{"CARI_YETKI":{"KONUM_YARICAPI":"abc"}}})") << QVariant(500.0);
        QTest::newRow("unknown keys dropped")
            << QVariant(R"({"ESKI":1,"YETKI_ROOT":{"CARI_YETKI":{"ESKI_ALT":2}}})") << QVariant(500.0);
    }
    void birlestirme()
    {
        QFETCH(QVariant, ozellik);
        QFETCH(QVariant, yaricap);
        // Works on the state alone, without a page: the record is set by hand and ozellikAyarla
        // does the merge.
        PersonelYetkiPageState d(5, {});
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        if (ozellik.isValid())
            d.personel->insert("OZELLIK_JSON", ozellik);
        QVERIFY(d.ozellikAyarla());
        // The merged document always has exactly the keys of the defaults: missing ones are filled
        // in, and unknown ones such as ESKI disappear at every level.
        QCOMPARE(anahtarYollari(*d.belge), anahtarYollari(Yetki::varsayilanOzellikler()));
        const QVariant r = d.deger({ "YETKI_ROOT", "CARI_YETKI" }, "KONUM_YARICAPI");
        // Compared as numbers, because the row may hold the integer 250 where the default is the
        // decimal 500.0.
        QCOMPARE(r.toDouble(), yaricap.toDouble());
    }

    // A user-defined user: one page's C_ADD on, 12,5 typed into the order discount limit, saved.
    void kayitSenaryosu()
    {
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0), sayfa(2, 1) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        QWidget *satir = a.sayfa->findChild<QWidget *>("sayfa_2");
        QVERIFY(satir);
        satir->findChild<QCheckBox *>("C_ADD")->click();
        // The feature rights are built only when their tab is selected, so the limit field has to
        // be awaited before it can be used.
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("SIPARIS_MAX_ISKONTO_ORAN"));
        QWidget *limit = a.sayfa->findChild<QWidget *>("SIPARIS_MAX_ISKONTO_ORAN");
        QLineEdit *alan = limit->findChild<QLineEdit *>();
        alan->selectAll();
        // The Turkish decimal comma has to arrive in the document as 12.5. The old value is
        // selected first so that typing replaces it.
        QTest::keyClicks(alan, "12,5");
        QToolButton *kaydet = a.sayfa->findChild<QToolButton *>("btnKaydet");
        kaydet->click();
        // The save button disappears within the click itself, before any answer, so a second click
        // cannot start another save while the first one runs.
        QVERIFY(!kaydet->isVisible());
        QTRY_COMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 1);
        // The pages are saved before the properties, so once the property request is there the
        // page request must be recorded already.
        const auto sayfaIstegi = m_servis->isteklerYolu(sayfaKaydetYolu);
        QCOMPARE(sayfaIstegi.size(), 1);
        QCOMPARE(sayfaIstegi.first().form.value("clientID"), QString("5"));
        const QVariantList gonderilen = KavJson::parse(sayfaIstegi.first().form.value("sayfaJson").toUtf8()).toList();
        // The whole page list is sent, not only the changed page; page 1 therefore appears with
        // its flags as loaded.
        QCOMPARE(gonderilen.size(), 2);
        QCOMPARE(gonderilen.at(1).toMap().value("C_ADD").toBool(), true);
        QCOMPARE(gonderilen.at(0).toMap().value("C_ADD").toBool(), false);
        QCOMPARE(gonderilen.at(1).toMap().value("EK").toString(), QString("kalir"));
        const QVariantMap belge = kaydedilenBelge();
        // One edited value still saves the complete document, with every key of the defaults.
        QCOMPARE(anahtarYollari(belge), anahtarYollari(Yetki::varsayilanOzellikler()));
        const QVariant oran = belge.value("YETKI_ROOT").toMap().value("BELGE_YETKI").toMap().value("SIPARIS_MAX_ISKONTO_ORAN");
        QCOMPARE(oran.toDouble(), 12.5);
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains(Static::getLangData("islem_basarili")));
    }

    // The signed-in user's own rights: no closes both pages, yes resets and closes the editor.
    void kendiYetkileri_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("sifirlama");
        QTest::addColumn<int>("derinlik");
        // After no, both the editor and the page below it are closed, depth 0; after yes, only the
        // editor is, depth 1.
        QTest::newRow("no") << false << 0 << 0;
        QTest::newRow("yes") << true << 1 << 1;
    }
    void kendiYetkileri()
    {
        QFETCH(bool, evet);
        QFETCH(int, sifirlama);
        QFETCH(int, derinlik);
        // Replaces the user stored by init, so that the signed-in ID equals the edited ID 5. That
        // equality is what makes the save ask its question.
        KavLocalStorage().storagePersonelEkle({ { "ID", 5 }, { "AUTH_ID", 1 } });
        kullaniciVer(5, 1);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        // The reset itself belongs to the sync tests; here only that it ran before the close.
        int sifirlanan = 0;
        a.sayfa->durum().sifirla = [&sifirlanan, &a]() -> QCoro::Task<void> {
            // One number checks count and order: a reset while both pages are still open adds 1, a
            // later one adds 100. The yes row expects exactly 1, so a second run (2) or a run
            // after closing (100) fails.
            sifirlanan += a.nav.derinlik() == 2 ? 1 : 100;
            co_return;
        };
        KwBetik betik;
        // The answer has to be queued before the click, because the question comes up while the
        // save is running.
        betik.onay(evet);
        a.sayfa->findChild<QToolButton *>("btnKaydet")->click();
        QTRY_COMPARE(a.nav.derinlik(), derinlik);
        QCOMPARE(sifirlanan, sifirlama);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
    }

    // Nothing is reported as saved unless both saves were.
    void kayitHatalari_data()
    {
        QTest::addColumn<int>("sayfaKodu");
        QTest::addColumn<int>("ozellikKodu");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<int>("ozellikIstegi");
        // The message is put together from the general error, the service's reason if there is
        // one, and a sentence on what was kept. That last sentence depends on which of the two
        // saves failed.
        const QString hata = QStringLiteral("İşlem sırasında bir hata oluştu!\n");
        const QString yok = QStringLiteral("Hiçbir şey kaydedilmedi.");
        const QString sayfalar = QStringLiteral("Sayfa yetkileri kaydedildi, diğer yetkiler kaydedilmedi.");
        // When the page save fails the property save is not sent at all, hence the expected count
        // of 0 and the statement that nothing was saved.
        QTest::newRow("page save refused") << 0 << 1 << "Sayfalar kaydedilemedi"
                                           << hata + "Sayfalar kaydedilemedi\n" + yok << 0;
        QTest::newRow("page save without text") << 99 << 1 << "" << hata + yok << 0;
        // Code 2 from the property save has a fixed text of its own, without the general error and
        // without the sentence on the page rights.
        QTest::newRow("name in use") << 1 << 2 << "" << "Kullanıcı adı kullanımda!" << 1;
        // Here the page rights are already stored when the second save fails, so the message must
        // say that one half was kept and the other was not.
        QTest::newRow("other failure") << 1 << 3 << "Sunucu hatası" << hata + "Sunucu hatası\n" + sayfalar << 1;
        QTest::newRow("other failure, no text") << 1 << 0 << "" << hata + sayfalar << 1;
    }
    void kayitHatalari()
    {
        QFETCH(int, sayfaKodu);
        QFETCH(int, ozellikKodu);
        QFETCH(QString, mesaj);
        QFETCH(QString, gorunen);
        QFETCH(int, ozellikIstegi);
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        // Registered after init's answers for the same paths, which replaces the default success.
        m_servis->sonucVer(sayfaKaydetYolu, sayfaKodu, QVariant(), mesaj);
        m_servis->sonucVer(ozellikKaydetYolu, ozellikKodu, QVariant(), ozellikKodu == 2 ? QString() : mesaj);
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        QToolButton *kaydet = a.sayfa->findChild<QToolButton *>("btnKaydet");
        kaydet->click();
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY2(KwTest::metinler(d).contains(gorunen), qPrintable(KwTest::metinler(d).join("|")));
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        QVERIFY(!KwSnackBar::gorunen());
        QCOMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), ozellikIstegi);
        // After a failure the button is visible again and the editor stays open, so the user can
        // correct the input and retry without losing it.
        QVERIFY(kaydet->isVisible());
        d->reject();
        QCOMPARE(a.nav.derinlik(), 2);
    }

    void kopyalama_data()
    {
        QTest::addColumn<int>("secilen");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("istek");
        QTest::addColumn<int>("derinlik");
        QTest::addColumn<QString>("servisMetni");
        // -1 stands for a dismissed choice. Like the person's own ID 5 it sends no request and
        // leaves the editor open; only a successful copy closes it.
        QTest::newRow("dismissed") << -1 << 1 << 0 << 2 << QString();
        QTest::newRow("own id") << 5 << 1 << 0 << 2 << QString();
        QTest::newRow("copied") << 8 << 1 << 1 << 1 << QString();
        QTest::newRow("refused") << 8 << 0 << 1 << 2 << QString();
        QTest::newRow("refused with its reason") << 8 << 0 << 1 << 2 << QString("Kaynak personelin yetkisi yok");
    }
    void kopyalama()
    {
        QFETCH(int, secilen);
        QFETCH(int, cevap);
        QFETCH(int, istek);
        QFETCH(int, derinlik);
        QFETCH(QString, servisMetni);
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        m_servis->sonucVer(kopyaYolu, cevap, QVariant(), servisMetni);
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        KwBetik betik;
        betik.radyo(secilen);
        a.sayfa->findChild<QToolButton *>("btnYetkiKopyala")->click();
        // Waits until the scripted choice was used up. Rows that expect no request would otherwise
        // compare 0 with 0 before the choice had been made.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTRY_COMPARE(m_servis->isteklerYolu(kopyaYolu).size(), istek);
        if (istek) {
            const auto f = m_servis->isteklerYolu(kopyaYolu).first().form;
            QCOMPARE(f.value("personelID"), QString("5"));
            QCOMPARE(f.value("kopyalanacakPersonelID"), QString::number(secilen));
            // The kind is the index of the selected outer tab, here 1 for the feature rights.
            QCOMPARE(f.value("kopyalamaTuru"), QString("1"));
            QTRY_VERIFY(KwSnackBar::gorunen());
            // a refusal is one message with its reason (or the general text) and that nothing
            // was kept, written into the error log too
            const QString beklenen = cevap == 1
                ? Static::getLangData("islem_basariyla_tamamlandi")
                : (servisMetni.isEmpty() ? Static::getLangData("İşlem sırasında bir hata oluştu!") : servisMetni)
                    + "\n" + Static::getLangData("Hiçbir şey kaydedilmedi.");
            QVERIFY2(KwTest::metinler(KwSnackBar::gorunen()).contains(beklenen),
                qPrintable(KwTest::metinler(KwSnackBar::gorunen()).join('|')));
            if (cevap != 1) {
                const auto gunlukte = [&] {
                    for (const FakeService::Istek &i : m_servis->isteklerYolu("/api/bildirim/savelog"))
                        if (i.form.value("logMessage").contains(beklenen))
                            return true;
                    return false;
                };
                // The log entry is a request of its own that may arrive after the message is
                // shown, so it is awaited instead of checked once.
                QTRY_VERIFY(gunlukte());
            }
        }
        QTRY_COMPARE(a.nav.derinlik(), derinlik);
    }

    // The copy offers every local user but the edited one, by the names a person reads even
    // where the table keeps them enciphered; before the tabs exist the kind is -1.
    void kopyalamaListesiVeTuru_data()
    {
        QTest::addColumn<bool>("sifreli");
        QTest::newRow("plain") << false;
        QTest::newRow("enciphered") << true;
    }
    void kopyalamaListesiVeTuru()
    {
        QFETCH(bool, sifreli);
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", sifreli);
        const auto ad = [sifreli](const char *a) { return sifreli ? OrtakNative::alanSifrele(a) : QString(a); };
        // User 5 is the edited person and must be left out. User 8 has a password, which must not
        // be passed on to the chooser.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 5 }, { "CLIENT_NAME", ad("Kendisi") } },
            { { "ID", 8 }, { "CLIENT_NAME", ad("Sekiz") }, { "SLSMAN_PASSWORD", ad("gizli") } },
            { { "ID", 9 }, { "CLIENT_NAME", ad("Dokuz") } } });
        m_servis->sonucVer(kopyaYolu, 0);
        PersonelYetkiPageState d(5, {});
        QStringList sunulan;
        // Takes the place of the dialog and notes what it is offered. A password that slipped
        // through adds an extra entry, which makes the comparison below fail.
        d.personelSec = [&sunulan](QVariantList l) -> QCoro::Task<int> {
            for (const QVariant &v : l) {
                sunulan << v.toMap().value("CLIENT_NAME").toString();
                if (!v.toMap().value("SLSMAN_PASSWORD").toString().isEmpty())
                    sunulan << "password";
            }
            co_return 9;
        };
        // The open tab answers 1, yet on this state, which has loaded nothing, the request carries
        // -1.
        d.acikSekme = [] { return 1; };
        QCoro::waitFor(d.yetkiKopyala());
        // The order of the offered users is not part of the rule, so the names are sorted before
        // the comparison.
        sunulan.sort();
        QCOMPARE(sunulan, (QStringList { "Dokuz", "Sekiz" }));
        QCOMPARE(m_servis->isteklerYolu(kopyaYolu).first().form.value("kopyalamaTuru"), QString("-1"));
    }

    void sayfaBayraklari()
    {
        PersonelYetkiPageState d(5, {});
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        QVariantMap tekrar = sayfa(2, 1);
        tekrar.insert("C_ADD", true);
        // Index 1 and 2 are both page 2, the second with C_ADD already on. Page 3 names a parent,
        // 42, that is not in the list and so lies outside the tree.
        d.sayfalar = { sayfa(1, 0, true), sayfa(2, 1, true), tekrar, sayfa(3, 42) };
        // A parent's flag leaves its children; a repeated page changes its first record only.
        d.sayfaBayragiAyarla(1, "C_ACCESS", false);
        QCOMPARE(d.sayfalar.at(1).value("C_ACCESS").toBool(), true);
        // Switching on and off again leaves the first record of page 2 at false while the repeat
        // keeps its own true. sayfaBayragi reads the same first record that the setter changes, so
        // the switch and the data agree.
        d.sayfaBayragiAyarla(2, "C_ADD", true);
        d.sayfaBayragiAyarla(2, "C_ADD", false);
        QCOMPARE(d.sayfalar.at(1).value("C_ADD").toBool(), false);
        QCOMPARE(d.sayfalar.at(2).value("C_ADD").toBool(), true);
        QCOMPARE(d.sayfaBayragi(2, "C_ADD"), false);
        // Select-all reaches repeats and records outside the tree, and stays on after one page is off.
        d.sayfaTumunuGuncelle("C_DELETE", true);
        for (const QVariantMap &s : d.sayfalar)
            QCOMPARE(s.value("C_DELETE").toBool(), true);
        d.sayfaBayragiAyarla(3, "C_DELETE", false);
        // tumunuSec remembers the last select-all and is not computed from the pages, so it may be
        // on while a single page is off.
        QCOMPARE(d.tumunuSec.value("C_DELETE").toBool(), true);
        QCOMPARE(d.sayfalar.at(0).value("C_UPDATE").toBool(), false);
    }

    // Each select-all switch stands above its column: top pages and lower ones alike.
    void sutunlarHizali()
    {
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0), sayfa(2, 1), sayfa(3, 0) });
        b2bVer();
        Acik a;
        ac(a);
        a.yigin.resize(1000, 800);
        QTRY_VERIFY(a.sayfa->findChild<QCheckBox *>("tumu_C_DELETE"));
        QWidget *agac = a.sayfa->findChild<QWidget *>("sayfaAgaci");
        // the lower page shows under its opened parent
        agac->findChild<QWidget *>("alt_1")->setVisible(true);
        // Opening the branch changes the layout, and the positions are right only after that has
        // been worked through.
        QTest::qWait(50);
        // The switches sit in different parents, so their centres are compared in global
        // coordinates.
        const auto orta = [](QWidget *w) { return w->mapToGlobal(w->rect().center()).x(); };
        for (const QString &bayrak : PersonelYetkiPageState::bayraklar()) {
            auto *tumu = a.sayfa->findChild<QCheckBox *>("tumu_" + bayrak);
            int gorulen = 0;
            // The switches of one column share the flag's name as object name, so this finds the
            // switch of every page for that flag.
            for (QCheckBox *sw : agac->findChildren<QCheckBox *>(bayrak)) {
                if (!sw->isVisible())
                    continue;
                ++gorulen;
                QVERIFY2(std::abs(orta(sw) - orta(tumu)) <= 2,
                    qPrintable(QString("%1 page %2: %3 under %4")
                            .arg(bayrak, sw->property("pageId").toString())
                            .arg(orta(sw))
                            .arg(orta(tumu))));
            }
            // The count proves that the loop compared something: two top pages and the opened
            // lower one. Without it a hidden tree would pass.
            QCOMPARE(gorulen, 3);
        }
    }

    // With auth 1 every page shows a label in place of the switches, two for two pages. Saving
    // still sends the list, and it must equal the loaded one field by field.
    void yoneticiSwitchGormez()
    {
        kullaniciVer(5, 1);
        sayfalarVer({ sayfa(1, 0), sayfa(2, 1) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        QWidget *agac = a.sayfa->findChild<QWidget *>("sayfaAgaci");
        QVERIFY(agac);
        QCOMPARE(agac->findChildren<QCheckBox *>().size(), 0);
        QCOMPARE(agac->findChildren<QLabel *>("yonetici").size(), 2);
        a.sayfa->findChild<QToolButton *>("btnKaydet")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(sayfaKaydetYolu).size(), 1);
        const QVariantList gonderilen
            = KavJson::parse(m_servis->isteklerYolu(sayfaKaydetYolu).first().form.value("sayfaJson").toUtf8()).toList();
        QCOMPARE(gonderilen, (QVariantList { sayfa(1, 0), sayfa(2, 1) }));
    }

    // The controls a search keeps, over all groups of the three searched tabs: the keys, the
    // values and the captions as shown in the chosen language.
    void arama_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("gorunen");
        // The expected keys stand in the order of the groups, since the test gathers them group by
        // group and compares the exact list.
        QTest::newRow("maliyet") << "tr" << "maliyet" << QStringList { "MALIYET_ALTINDA_SATAMASIN", "MALIYET_GOREBILSIN" };
        QTest::newRow("recete") << "tr" << "RECETE"
                                << QStringList { "RECETE_OLUSTURABILSIN", "RECETE_GOREBILSIN", "RECETE_YETKI_KODU" };
        QTest::newRow("iade") << "tr" << "iade" << QStringList { "SATIS_IADE", "SATIN_ALMA_IADE" };
        // This match comes from a value: 500 is the default radius, which the test document does
        // not override.
        QTest::newRow("500") << "tr" << "500" << QStringList { "KONUM_YARICAPI" };
        QTest::newRow("nothing") << "tr" << "zzz" << QStringList {};
        QTest::newRow("caption, Turkish capitals") << "tr" << "KULLANICI TEL" << QStringList { "TELEFON" };
        QTest::newRow("caption in English") << "en" << "user phone" << QStringList { "TELEFON" };
    }
    void arama()
    {
        QFETCH(QString, dil);
        QFETCH(QString, aranan);
        QFETCH(QStringList, gorunen);
        // The language has to be loaded first, because the captions that are searched come from
        // it.
        QVERIFY(Static::dilDosyasiYukle(dil));
        PersonelYetkiPageState d(5, {});
        // KONUM_DISI_ISLEM is 0 so that the radius control exists; with 1 it is not offered and
        // the row for 500 would find nothing.
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 },
            { "OZELLIK_JSON", R"({"YETKI_ROOT":{"CARI_YETKI":{"KONUM_DISI_ISLEM":0}}})" } };
        QVERIFY(d.ozellikAyarla());
        d.aranan = aranan;
        QStringList kalan;
        for (const auto &g : d.belgeSekmesi() + d.malzemeSekmesi() + d.cariSekmesi())
            for (const auto &k : g.kontroller)
                if (d.gorunur(k))
                    kalan << k.anahtar;
        QCOMPARE(kalan, gorunen);
    }

    void aramaFaturaVeBir()
    {
        PersonelYetkiPageState d(5, {});
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        QVERIFY(d.ozellikAyarla());
        d.aranan = "fatura";
        // Checks both directions: a key with FATURA must stay and any other document control must
        // go, even though the search text is in lower case.
        for (const auto &k : d.belgeKontrolleri())
            QCOMPARE(d.gorunur(k), k.anahtar.contains("FATURA"));
        // "1" keeps every allowed yes/no right.
        d.aranan = "1";
        int izinli = 0;
        for (const auto &g : d.belgeSekmesi() + d.malzemeSekmesi() + d.cariSekmesi())
            for (const auto &k : g.kontroller)
                if (k.tur == Tur::EvetHayir && d.deger(k.yol, k.anahtar).toInt() == 1) {
                    ++izinli;
                    QVERIFY2(d.gorunur(k), qPrintable(k.anahtar));
                }
        // Guards against a loop that found no allowed right and so checked nothing. The line after
        // it shows that the same search does hide a control as well.
        QVERIFY(izinli > 10);
        QVERIFY(!d.gorunur(bul(d.malzemeSekmesi(), "SADECE_KENDI_STOKLARINI_GOREBILSIN")));
    }

    void yerlesim_data()
    {
        QTest::addColumn<double>("genislik");
        QTest::addColumn<int>("sutun");
        // 800 is the last width with one column and 801 the first with three.
        QTest::newRow("800") << 800.0 << 1;
        QTest::newRow("801") << 801.0 << 3;
        // Any ordering comparison with NaN is false, so an unknown width must fall on the side of
        // one column.
        QTest::newRow("not a number") << double(NAN) << 1;
    }
    void yerlesim()
    {
        QFETCH(double, genislik);
        QFETCH(int, sutun);
        QCOMPARE(PersonelYetkiPageState::screenResolutionCheck(genislik), sutun);
    }

    // A limit is a rate up to 100 and the radius is never negative: a refused key leaves
    // the value as it stood, an emptied field keeps it, and what is saved is what is shown.
    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("limit with a comma") << "BELGE_YETKI" << "SIPARIS_MAX_ISKONTO_ORAN" << "12,5" << 12.5;
        QTest::newRow("limit letters") << "BELGE_YETKI" << "SIPARIS_MAX_ISKONTO_ORAN" << "abc" << 7.5;
        // Each key is judged by the number it would produce: 1 and 15 are accepted, 150 exceeds
        // 100, so the final 0 is refused and 15 remains.
        QTest::newRow("limit past a hundred") << "BELGE_YETKI" << "FATURA_MAX_ISKONTO_ORAN_SATIR" << "150" << 15.0;
        QTest::newRow("limit negative") << "BELGE_YETKI" << "IRSALIYE_MAX_ISKONTO_ORAN" << "-" << 7.5;
        QTest::newRow("limit cleared") << "BELGE_YETKI" << "FATURA_MAX_ISKONTO_ORAN" << "" << 7.5;
        QTest::newRow("radius") << "CARI_YETKI" << "KONUM_YARICAPI" << "250" << 250.0;
        // The last character is the letter O, not a zero. It is refused and the digits before it,
        // 25, stay.
        QTest::newRow("radius with a letter") << "CARI_YETKI" << "KONUM_YARICAPI" << "25O" << 25.0;
        QTest::newRow("radius negative") << "CARI_YETKI" << "KONUM_YARICAPI" << "-" << 300.0;
        QTest::newRow("radius cleared") << "CARI_YETKI" << "KONUM_YARICAPI" << "" << 300.0;
    }
    void sayiAlanlari()
    {
        QFETCH(QString, grup);
        QFETCH(QString, anahtar);
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        // The starting values 7.5 and 300 are chosen by the test, and 300 differs from the default
        // radius of 500, so falling back to the default cannot pass for keeping the value.
        // KONUM_DISI_ISLEM is 0 because the radius field is not drawn otherwise.
        const QVariantMap belge { { "BELGE_YETKI",
                                      QVariantMap { { "SIPARIS_MAX_ISKONTO_ORAN", 7.5 }, { "FATURA_MAX_ISKONTO_ORAN", 7.5 },
                                          { "IRSALIYE_MAX_ISKONTO_ORAN", 7.5 }, { "FATURA_MAX_ISKONTO_ORAN_SATIR", 7.5 } } },
            { "CARI_YETKI", QVariantMap { { "KONUM_DISI_ISLEM", 0 }, { "KONUM_YARICAPI", 300 } } } };
        kullaniciVer(5, 3, QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", belge } })));
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>(anahtar));
        QLineEdit *alan = a.sayfa->findChild<QWidget *>(anahtar)->findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setFocus();
        alan->selectAll();
        // Typing an empty string sends no key at all, so the selected text has to be removed with
        // Backspace to empty the field.
        if (yazilan.isEmpty())
            QTest::keyClick(alan, Qt::Key_Backspace);
        else
            QTest::keyClicks(alan, yazilan);
        // The document follows each keystroke; it must be right before Enter or a change of focus.
        QCOMPARE(a.sayfa->durum().deger({ "YETKI_ROOT", grup }, anahtar).toDouble(), beklenen);
        // Enter on what is left: the field shows the value it holds
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(Ortak::sayiGirdisi(alan->text()), std::optional<double>(beklenen));
        a.sayfa->findChild<QToolButton *>("btnKaydet")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 1);
        const QVariant kayitli = kaydedilenBelge().value("YETKI_ROOT").toMap().value(grup).toMap().value(anahtar);
        QCOMPARE(kayitli.toDouble(), beklenen);
    }

    // How a change of one control lands in the document.
    void saklama_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariant>("kayitli");
        QTest::addColumn<QVariant>("girdi");
        QTest::addColumn<QVariant>("beklenen");
        // Warehouses are kept as a JSON text and not as a list. The choice 3, 1 is written in the
        // order of the offered list, which gives "[1,3]".
        QTest::newRow("warehouses in list order")
            << "YETKILI_DEPOLAR" << QVariant("") << QVariant(QVariantList { 3, 1 }) << QVariant("[1,3]");
        // A stored text that cannot be parsed counts as nothing chosen and is replaced by the new
        // choice.
        QTest::newRow("warehouses over damaged text")
            << "YETKILI_DEPOLAR" << QVariant("[1,") << QVariant(QVariantList { 2 }) << QVariant("[2]");
        // The order is that of the offered list and not numeric: 4, -1, 1 becomes 1, -1, 4.
        QTest::newRow("collection kinds in list order") << "TAHSILAT_ODEME_YETKILERI" << QVariant(QVariantList { 1, 2, 3, 4 })
                                                        << QVariant(QVariantList { 4, -1, 1 })
                                                        << QVariant(QVariantList { 1, -1, 4 });
        // The account table holds only 1 and 2. 99 is dropped although it was both stored and
        // passed in again, because it is no longer offered.
        QTest::newRow("bank account gone is dropped")
            << "YETKILI_BANKA_HESAPLARI" << QVariant(QVariantList { 99, 1 }) << QVariant(QVariantList { 2, 1, 99 })
            << QVariant(QVariantList { 1, 2 });
        // Cash desks are kept as maps with number and name, while the control passes on only the
        // number 20, so the state has to look up the rest in its list.
        QTest::newRow("cash desks as maps") << "YETKILI_KASA_LISTESI" << QVariant(QVariantList {})
                                            << QVariant(QVariantList { 20 })
                                            << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 20 }, { "NAME", "Şube" } } });
        QTest::newRow("exceed action") << "IRSALIYE_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN" << QVariant(2) << QVariant(3)
                                       << QVariant(3);
    }
    void saklama()
    {
        QFETCH(QString, anahtar);
        QFETCH(QVariant, kayitli);
        QFETCH(QVariant, girdi);
        QFETCH(QVariant, beklenen);
        BaseRepository("M_WAREHOUSE").bulkInsert({ { { "NR", 1 }, { "NAME", "A" } }, { { "NR", 2 }, { "NAME", "B" } },
            { { "NR", 3 }, { "NAME", "C" } } });
        BaseRepository("M_BANK_ACC").bulkInsert({ { { "LOGICALREF", 1 }, { "DEFINITION_", "Bir" } },
            { { "LOGICALREF", 2 }, { "DEFINITION_", "İki" } } });
        PersonelYetkiPageState d(5, { QVariantMap { { "LOGICALREF", 10 }, { "NAME", "Merkez" }, { "ACTIVE", 0 } },
                                        QVariantMap { { "LOGICALREF", 20 }, { "NAME", "Şube" } } });
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        // The desk, warehouse and account lists are filled before the control is fetched, since a
        // control carries its options with it and bul hands out a copy.
        d.kasalistesiOlustur();
        QVERIFY(d.ozellikAyarla());
        d.depolariGetir();
        d.bankaHesaplariGetir();
        const auto k = bul(d.belgeSekmesi() + d.malzemeSekmesi() + d.cariSekmesi(), anahtar);
        QCOMPARE(k.anahtar, anahtar);
        // Writes the stored value directly, so that damaged or outdated content gets into the
        // document unchecked.
        d.yaz(k.yol, k.anahtar, kayitli);
        // The type of the input selects the path: a list goes to the multiple choice, a text to
        // the text field, anything else to the single choice.
        if (girdi.typeId() == QMetaType::QVariantList)
            d.cokluDegisti(k, girdi.toList());
        else if (girdi.typeId() == QMetaType::QString)
            d.metinDegisti(k, girdi.toString());
        else
            d.secimDegisti(k, girdi);
        QCOMPARE(d.deger(k.yol, k.anahtar), beklenen);
    }

    void secenekler()
    {
        PersonelYetkiPageState d(5, {});
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        QVERIFY(d.ozellikAyarla());
        const QList<PersonelYetkiPageState::Kontrol> belge = d.belgeKontrolleri();
        // A fixed count makes a lost or doubled control visible. It has to be adapted when a
        // control is added to the document rights.
        QCOMPARE(belge.size(), 62);
        // Dispatch notes and invoices offer 1 and 3; a stored 2 shows "seciniz" and stays.
        for (const char *a : { "IRSALIYE_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN", "FATURA_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN" }) {
            const auto k = bul(d.belgeSekmesi(), a);
            QStringList idler;
            for (const QVariant &s : k.secenekler)
                idler << s.toMap().value("ID").toString();
            QCOMPARE(idler, (QStringList { "1", "3" }));
            d.yaz(k.yol, k.anahtar, 2);
            // The option list has no entry with ID 2, so the box shows its prompt, while the
            // document still holds the 2 written above.
            QCOMPARE(KwSelectBox::altBaslik(k.secenekler, 2, "ID", "NAME"), Static::getLangData("seciniz"));
        }
        QCOMPARE(bul(d.belgeSekmesi(), "SIPARIS_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN").secenekler.size(), 3);
        QCOMPARE(d.deger({ "YETKI_ROOT", "BELGE_YETKI" }, "TAHSILAT_ODEME_YETKILERI"), QVariant(QVariantList { 1, 2, 3, 4 }));
    }

    // Past the page size the option lists stay whole, so a stored choice there survives a change.
    void uzunListelerTamOkunur()
    {
        QList<QVariantMap> depolar;
        for (int i = 1; i <= 130; ++i)
            depolar << QVariantMap { { "NR", i }, { "NAME", QString("D%1").arg(i) } };
        BaseRepository("M_WAREHOUSE").bulkInsert(depolar);
        PersonelYetkiPageState d(5, {});
        // The stored choice 120 lies far down the list of 130 warehouses.
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 },
            { "OZELLIK_JSON", R"({"YETKI_ROOT":{"AMBAR_YETKI":{"YETKILI_DEPOLAR":"[120]"}}})" } };
        QVERIFY(d.ozellikAyarla());
        d.depolariGetir();
        QCOMPARE(d.depolar.size(), 130);
        const auto k = bul(d.malzemeSekmesi(), "YETKILI_DEPOLAR");
        QVariantList secili = d.secililer(k);
        // Adds a second warehouse to the present choice. A choice that is not offered gets
        // dropped, so 120 stays in the result only if the whole list was read.
        secili << 2;
        d.cokluDegisti(k, secili);
        QCOMPARE(d.deger(k.yol, k.anahtar), QVariant("[2,120]"));
    }

    void portalFirmasi()
    {
        PersonelYetkiPageState d(5, {});
        d.personel = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
        QVERIFY(d.ozellikAyarla());
        QCOMPARE(d.b2bGosterilen(), QString());
        d.b2bFirmalar = { QVariantMap { { "ID", 4 }, { "OZEL_ALAN1", "Dört" } },
            QVariantMap { { "ID", 7 }, { "OZEL_ALAN1", "Yedi" }, { "OZEL_ALAN2", "B" }, { "OZEL_ALAN3", "C" },
                { "AYAR_JSON", QVariantMap { { "sanalPos", QVariantMap { { "apiSifre", "gizli" } } } } } } };
        // With nothing stored the first firm is displayed, but displaying it writes nothing: the
        // stored ID is still 0.
        QCOMPARE(d.b2bGosterilen(), QString("4"));
        QCOMPARE(d.deger({ "KULLANICI_OZELLIK" }, "B2B_YETKILI_FIRMA").toMap().value("ID").toInt(), 0);
        d.b2bSec("7");
        // The firm's settings row, with the payment secrets, stays out of the user's properties.
        QCOMPARE(d.deger({ "KULLANICI_OZELLIK" }, "B2B_YETKILI_FIRMA"),
            QVariant(QVariantMap { { "ID", 7 }, { "OZEL_ALAN1", "Yedi" }, { "OZEL_ALAN2", "B" }, { "OZEL_ALAN3", "C" },
                { "AYAR_JSON", QVariantMap() } }));
        QCOMPARE(d.b2bGosterilen(), QString("7"));

        // A firm stored whole before is saved back without its settings row.
        d.yaz({ "KULLANICI_OZELLIK" }, "B2B_YETKILI_FIRMA", d.b2bFirmalar.at(1));
        QCoro::waitFor(d.personelYetkiGuncelle());
        QTRY_COMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 1);
        QVERIFY(!m_servis->isteklerYolu(ozellikKaydetYolu).first().form.value("kullanici").contains("gizli"));
        QCOMPARE(kaydedilenBelge().value("KULLANICI_OZELLIK").toMap().value("B2B_YETKILI_FIRMA").toMap().value("ID").toInt(),
            7);
    }

    // Fields of the editor: the telephone takes ten digits only, the templates their lengths.
    void alanlar()
    {
        kullaniciVer(5, 3, R"({"YETKI_ROOT":{"CARI_YETKI":{"ON_TANIMLI_CARI_ID":55,"KONUM_DISI_ISLEM":1}}})");
        sayfalarVer({});
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        QLineEdit *tel = a.sayfa->findChild<QWidget *>("TELEFON")->findChild<QLineEdit *>();
        // The letter is refused and ten digits are the limit: of 05321234567 the last 7 no longer
        // fits, which leaves 0532123456.
        QTest::keyClicks(tel, "05a321234567");
        QCOMPARE(a.sayfa->durum().deger({ "KULLANICI_OZELLIK" }, "TELEFON").toString(), QString("0532123456"));
        QLineEdit *ct = a.sayfa->findChild<QWidget *>("CT")->findChild<QLineEdit *>();
        // The length differs by template: CT takes five characters, SAS further down ten.
        QTest::keyClicks(ct, "ABCDEFG");
        QCOMPARE(a.sayfa->durum().deger({ "NUMARA_SABLONU_STRING" }, "CT").toString(), QString("ABCDE"));
        QLineEdit *sas = a.sayfa->findChild<QWidget *>("SAS")->findChild<QLineEdit *>();
        QTest::keyClicks(sas, "ABCDEFGHIJKL");
        QCOMPARE(a.sayfa->durum().deger({ "NUMARA_SABLONU_STRING" }, "SAS").toString(), QString("ABCDEFGHIJ"));
        int sablon = 0;
        for (const auto &[kod, ad] : PersonelYetkiPageState::sablonAdlari())
            sablon += a.sayfa->findChild<QWidget *>(kod) ? 1 : 0;
        QCOMPARE(sablon, 28);
        // The default customer without a local row; the location controls hidden while allowed.
        QCOMPARE(a.sayfa->findChild<QLabel *>("onTanimliCariAdi")->text(), QString("Cari Seçmek İçin Tıklayınız."));
        QVERIFY(!a.sayfa->findChild<QWidget *>("KONUM_YARICAPI"));
        QVERIFY(!a.sayfa->findChild<QWidget *>("KONUM_DISI_ISLEM_MODUL"));
        // B2B firm shows the first one while none is stored.
        QVERIFY(a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        a.sayfa->findChild<QToolButton *>("btnKaydet")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 1);
        const QVariantMap belge = kaydedilenBelge();
        QCOMPARE(belge.value("YETKI_ROOT").toMap().value("CARI_YETKI").toMap().value("ON_TANIMLI_CARI_ID").toInt(), 55);
        // The radius was not drawn, yet it is saved with its default: hidden controls do not
        // remove keys from the document.
        QCOMPARE(belge.value("YETKI_ROOT").toMap().value("CARI_YETKI").toMap().value("KONUM_YARICAPI").toDouble(), 500.0);
        // The firm on display was only a suggestion and must not be saved as if it had been
        // chosen.
        QCOMPARE(belge.value("KULLANICI_OZELLIK").toMap().value("B2B_YETKILI_FIRMA").toMap().value("ID").toInt(), 0);
        QCOMPARE(belge.value("NUMARA_SABLONU_STRING").toMap().size(), 28);
        QCOMPARE(belge.value("NUMARA_SABLONU_STRING").toMap().value("SAI").toString(), QString(""));
    }

    // In English the template captions and the fixed option lists read in English too.
    void ingilizceMetinler_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("metin");
        // The template names are looked up by code, so a caption spelt alike in two places still
        // needs its own translation.
        QTest::newRow("template, spelt as the Turkish") << "PSII" << "Retail Sales Return Dispatch Note";
        QTest::newRow("template") << "CT" << "Cheque Entry";
        QTest::newRow("yes/no list") << "SIPARISTE_NEGATIF_SEVIYE_KONTROLU" << "No";
        QTest::newRow("customer record kinds") << "CARI_KAYIT_SECENEGI" << "System-based";
    }
    void ingilizceMetinler()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, metin);
        // Loaded before the page opens, because the captions are taken from the language while the
        // page is built.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        kullaniciVer(5, 3);
        sayfalarVer({});
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>(anahtar));
        // The start anchor and the blank after the key keep short codes such as CT from matching
        // longer keys that contain them.
        const QStringList satirlar = resim(a.sayfa).filter(QRegularExpression("^" + anahtar + " "));
        QCOMPARE(satirlar.size(), 1);
        // "key place count texts"
        QVERIFY2(satirlar.first().section(' ', 3).split('|').contains(metin), qPrintable(satirlar.first()));
    }

    // Closed while its record is on the way: nothing runs on the gone page.
    void yuklenirkenKapatilir()
    {
        // The answer is held back for 300 ms, which leaves time to destroy the page between the
        // request and its answer.
        m_servis->isleyici(kayitYolu, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantMap { { "ID", 5 }, { "AUTH_ID", 3 } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 300;
            return c;
        });
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        {
            // The inner block destroys page and navigator as soon as the record request has been
            // seen, while the answer is still pending.
            Acik a;
            ac(a);
            QTRY_COMPARE(m_servis->isteklerYolu(kayitYolu).size(), 1);
        }
        // Loading goes on to its last request although the page is gone. Waiting for it, and a
        // little longer for its answer, makes every remaining step run inside this test, where an
        // access to the destroyed page would show.
        QTRY_COMPARE(m_servis->isteklerYolu(b2bYolu).size(), 1);
        QTest::qWait(100);
    }

    // Escape leaves without saving; the texts follow the chosen language.
    void geriVeDil()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        QTabBar *sekmeler = a.sayfa->findChild<QTabBar *>("disSekmeler");
        QCOMPARE(sekmeler->tabText(0), QString("Page Rights"));
        QCOMPARE(sekmeler->tabText(1), QString("Feature Rights"));
        sekmeler->setCurrentIndex(1);
        // The inner tabs do not exist until the feature tab is opened, so they are awaited before
        // their captions are read.
        QTRY_VERIFY(a.sayfa->findChild<KavTabBar *>("icSekmeler"));
        QCOMPARE(a.sayfa->findChild<KavTabBar *>("icSekmeler")->serit()->tabText(1), QString("Material Rights"));
        QTest::keyClick(a.sayfa, Qt::Key_Escape);
        QTRY_COMPARE(a.nav.derinlik(), 1);
        QCOMPARE(m_servis->isteklerYolu(sayfaKaydetYolu).size(), 0);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
    }

    // Back with changed rights asks before they are lost; No stays with them, unchanged
    // rights leave at once, and leaving sends nothing.
    void kaydedilmemisSorulur_data()
    {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("cik");
        QTest::addColumn<int>("soru");
        // Without a change the question must not appear, so the queued answer stays unused in this
        // row.
        QTest::newRow("nothing changed") << "" << true << 0;
        QTest::newRow("page flag, stay") << "page" << false << 1;
        QTest::newRow("page flag, leave") << "page" << true << 1;
        QTest::newRow("feature right, stay") << "feature" << false << 1;
        QTest::newRow("typed text, leave") << "text" << true << 1;
    }
    void kaydedilmemisSorulur()
    {
        QFETCH(QString, degisiklik);
        QFETCH(bool, cik);
        QFETCH(int, soru);
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        PersonelYetkiPageState &d = a.sayfa->durum();
        // The three kinds of change take different ways into the state: a click on a switch, a
        // direct call on the state, and keys typed into a field. Each of them has to count as
        // unsaved.
        if (degisiklik == "page")
            a.sayfa->findChild<QWidget *>("sayfa_1")->findChild<QCheckBox *>("C_ADD")->click();
        else if (degisiklik == "feature")
            d.secimDegisti(bul(d.belgeSekmesi(), "FATURA_INDIRIM1"), 1);
        else if (degisiklik == "text") {
            a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
            QTRY_VERIFY(a.sayfa->findChild<QWidget *>("MAIL"));
            QTest::keyClicks(a.sayfa->findChild<QWidget *>("MAIL")->findChild<QLineEdit *>(), "a@b.c");
        }
        KwBetik betik;
        betik.onay(cik);
        // Going back is asynchronous because it may wait for the answer, so it has to finish
        // before the questions are counted.
        bekle(a.nav.geri());
        QCOMPARE(betik.sorulanlar.size(), soru);
        QTRY_COMPARE(a.nav.derinlik(), cik ? 1 : 2);
        QCOMPARE(m_servis->isteklerYolu(sayfaKaydetYolu).size(), 0);
        QCOMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 0);
    }

    // A change of one right draws that control again, not the tab: the others stay as built.
    void birDegisiklikYalnizKendisi()
    {
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        b2bVer();
        Acik a;
        ac(a);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("FATURA_INDIRIM1"));
        // A QPointer becomes null when its widget is destroyed. Holding a neighbour, a control of
        // another group and a text field therefore shows afterwards whether any of them was built
        // again.
        const QPointer<QWidget> komsu = a.sayfa->findChild<QWidget *>("FATURA_INDIRIM2");
        const QPointer<QWidget> baskaGrup = a.sayfa->findChild<QWidget *>("SATIS_FIYATLARI");
        const QPointer<QWidget> alan = a.sayfa->findChild<QWidget *>("MAIL");
        PersonelYetkiPageState &d = a.sayfa->durum();
        d.secimDegisti(bul(d.belgeSekmesi(), "FATURA_INDIRIM1"), 1);
        // The changed control is awaited first; before it is drawn again the pointers would be
        // valid in any case.
        QTRY_COMPARE(a.sayfa->findChild<QWidget *>("FATURA_INDIRIM1")->findChild<KwSelectBox *>()->altBaslikEtiketi()->text(),
            Static::getLangData("evet"));
        QVERIFY(komsu);
        QVERIFY(baskaGrup);
        QVERIFY(alan);
    }

    // An option list that comes after the tab was built draws only the group that offers it.
    void gecGelenSecenekler()
    {
        kullaniciVer(5, 3);
        sayfalarVer({ sayfa(1, 0) });
        // The firms arrive only after 400 ms, so the tab is complete before this option list
        // exists. The usual wait for the firms is left out on purpose further down.
        m_servis->isleyici(b2bYolu, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap { { "ID", 4 }, { "OZEL_ALAN1", "Dört" } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 400;
            return c;
        });
        Acik a;
        ac(a);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("SATIS_FIYATLARI"));
        // Makes sure the tab was really drawn without the firms; otherwise the late redraw would
        // not be tested at all.
        QVERIFY(!a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        const QPointer<QWidget> baskaGrup = a.sayfa->findChild<QWidget *>("SATIS_FIYATLARI");
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        QVERIFY(baskaGrup);
    }

    // Drawn piece by piece, the tab shows what a whole drawing shows, and the save sends the
    // rights as they were loaded with the changes made.
    void parcaParcaCizim_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QString>("ozellik");
        QTest::newRow("administrator without a document") << 1 << QString();
        // The stored document sets KONUM_DISI_ISLEM to 1, which hides the radius at first, so that
        // the later change to 0 has to make new controls appear.
        QTest::newRow("user-defined with a stored document") << 3
            << QString(R"({"KULLANICI_OZELLIK":{"MAIL":"a@b.c","B2B_YETKILI_FIRMA":{"ID":7}},)"
                       R"("YETKI_ROOT":{"BELGE_YETKI":{"PROMOSYON_VEREBILSIN":1,"SIPARIS_MAX_ISKONTO_ORAN":12.5},)"
                       R"("CARI_YETKI":{"KONUM_DISI_ISLEM":1,"KONUM_YARICAPI":250},"ORVIA":{"TUP_MUAYENE_YAPABILSIN":1}},)"
                       R"("NUMARA_SABLONU_STRING":{"SAS":"SS-"}})");
    }
    void parcaParcaCizim()
    {
        QFETCH(int, yetki);
        QFETCH(QString, ozellik);
        // Gives customer 55 a local row, so its name can be shown once it is chosen, unlike in
        // alanlar.
        BaseRepository("M_CLCARD").bulkInsert({ { { "LOGICALREF", 55 }, { "CODE", "C55" }, { "DEFINITION_", "Elli Beş" } } });
        kullaniciVer(5, yetki, ozellik.isEmpty() ? QVariant() : QVariant(ozellik));
        const QVariantList sayfalar { sayfa(1, 0, true), sayfa(2, 1), sayfa(3, 0) };
        sayfalarVer(sayfalar);
        b2bVer();
        Acik a;
        ac(a);
        a.yigin.resize(1280, 900);
        QTRY_COMPARE(a.sayfa->durum().b2bFirmalar.size(), 2);
        a.sayfa->findChild<QTabBar *>("disSekmeler")->setCurrentIndex(1);
        QTRY_VERIFY(a.sayfa->findChild<QWidget *>("B2B_YETKILI_FIRMA"));
        // a whole drawing: the layout changes from three columns to one and back
        const auto butun = [&a] {
            // 700 lies below the limit of 800 and 1280 above it, so the tab is laid out anew
            // twice. Events are processed after each step, since two resizes in a row could
            // otherwise end as one with no change of columns.
            a.yigin.resize(700, 900);
            QCoreApplication::processEvents();
            a.yigin.resize(1280, 900);
            QCoreApplication::processEvents();
            return resim(a.sayfa);
        };
        // The picture after the partial drawing is taken first, then compared with the one after
        // the forced whole drawing. A failed check leaves only this lambda, but Qt Test still
        // records the failure and the row counts as failed.
        const auto ayni = [&](const char *adim) {
            QCoreApplication::processEvents();
            const QStringList parca = resim(a.sayfa);
            QVERIFY2(!parca.isEmpty(), adim);
            QCOMPARE(parca, butun());
        };
        ayni("loaded");
        PersonelYetkiPageState &d = a.sayfa->durum();
        // Builds the groups again at each call, because the controls offered depend on the current
        // values.
        const auto gruplar = [&d] { return d.belgeSekmesi() + d.malzemeSekmesi() + d.cariSekmesi(); };
        d.secimDegisti(bul(gruplar(), "FATURA_INDIRIM1"), 1);
        d.secimDegisti(bul(gruplar(), "KONUM_DISI_ISLEM"), 0); // shows the radius and the modules
        // Uses the second entry of the real list, so the test does not depend on a particular ID.
        d.cokluDegisti(bul(gruplar(), "TAHSILAT_ODEME_YETKILERI"),
            { Static::tahsilatOdemeListesi().at(1).toMap().value("ID") });
        d.onTanimliCariSecildi({ { "LOGICALREF", 55 }, { "DEFINITION_", "Elli Beş" } });
        ayni("changed");
        QLineEdit *ara = a.sayfa->findChild<QWidget *>("aramaAlani")->findChild<QLineEdit *>();
        QTest::keyClicks(ara, "iade");
        ayni("searched");
        ara->clear();
        ayni("search cleared");

        a.sayfa->findChild<QToolButton *>("btnKaydet")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(ozellikKaydetYolu).size(), 1);
        // Changes to the feature rights must leave the page list exactly as it was loaded.
        QCOMPARE(KavJson::parse(m_servis->isteklerYolu(sayfaKaydetYolu).first().form.value("sayfaJson").toUtf8()).toList(),
            sayfalar);
        // The expected document comes from Yetki: the defaults alone, or the stored document
        // merged over them, to which the changes made above are then added.
        QVariantMap beklenen = Yetki::varsayilanOzellikler();
        if (!ozellik.isEmpty()) {
            Yetki y;
            y.personelOzellikAyarla(KavJson::parse(ozellik.toUtf8()).toMap());
            beklenen = y.personelOzellik();
        }
        const QVariantMap belge = kaydedilenBelge();
        QCOMPARE(anahtarYollari(belge), anahtarYollari(beklenen));
        const auto grup = [](const QVariantMap &m, const char *ad) {
            return m.value("YETKI_ROOT").toMap().value(ad).toMap();
        };
        const auto ozellikler = [](const QVariantMap &m) { return m.value("KULLANICI_OZELLIK").toMap(); };
        // the changes, and everything else as loaded
        QVariantMap belgeYetki = grup(beklenen, "BELGE_YETKI");
        // The expected groups receive the same changes as the page did. Comparing the whole group
        // then also shows any value that changed without being asked to.
        belgeYetki.insert("FATURA_INDIRIM1", 1);
        belgeYetki.insert("TAHSILAT_ODEME_YETKILERI",
            QVariantList { Static::tahsilatOdemeListesi().at(1).toMap().value("ID") });
        // Both sides are written as JSON and compared as text, the form in which the document is
        // sent.
        QCOMPARE(KavJson::yaz(grup(belge, "BELGE_YETKI")), KavJson::yaz(belgeYetki));
        QVariantMap cari = grup(beklenen, "CARI_YETKI");
        cari.insert("KONUM_DISI_ISLEM", 0);
        cari.insert("ON_TANIMLI_CARI_ID", 55);
        QCOMPARE(KavJson::yaz(grup(belge, "CARI_YETKI")), KavJson::yaz(cari));
        for (const char *ad : { "MALZEME_YETKI", "URETIM_YETKI", "AMBAR_YETKI", "ORVIA", "KULLANICI_BILDIRIM_BILGILERI" })
            QCOMPARE(KavJson::yaz(grup(belge, ad)), KavJson::yaz(grup(beklenen, ad)));
        QCOMPARE(KavJson::yaz(ozellikler(belge)), KavJson::yaz(ozellikler(beklenen)));
        QCOMPARE(KavJson::yaz(belge.value("NUMARA_SABLONU_STRING")), KavJson::yaz(beklenen.value("NUMARA_SABLONU_STRING")));
    }

    // Opens the editor through the page registry, by name and with a map of arguments, and without
    // a navigator. Loading must start from that alone, with the ID and the cash desks taken from
    // the map.
    void kayittanAcilir()
    {
        QVERIFY(SayfaKayitlari::kayitli("PersonelYetkiPage"));
        kullaniciVer(6, 3);
        sayfalarVer({});
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("PersonelYetkiPage",
            { { "personelID", 6 }, { "kasalar", QVariantList { QVariantMap { { "LOGICALREF", 3 }, { "NAME", "K" } } } } }));
        auto *s = qobject_cast<PersonelYetkiPage *>(w.get());
        QVERIFY(s);
        QTRY_VERIFY(yuklendi(s));
        QCOMPARE(m_servis->isteklerYolu(kayitYolu).first().form.value("kullanici_id"), QString("6"));
        QCOMPARE(s->durum().kasalar, (QList<QVariantMap> { { { "LOGICALREF", 3 }, { "NAME", "K" } } }));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so its moc output has to be included after it;
// without that the meta-object is missing and the program does not link.
KAV_TEST(PersonelYetkiTest)
#include "tst_PersonelYetkiTest.moc"
