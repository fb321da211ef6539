/*
 * Runs the B2B settings page and its state object against a fake server, checking both what the
 * user sees and which requests leave. init() gives each test a fresh environment with default
 * answers and a new state; a test then replaces single answers, waits for the state's asynchronous
 * calls with bekle() and reads the recorded requests, the document and the snack bar. The rule
 * tested from several sides is that a document is saved only under the name it was loaded for. The
 * later tests build the real page, find its widgets by object name and use QTRY checks, because
 * the page loads its data by itself.
 */
#include "AyarKatalogaUrunAtamasiPage.h"
#include "AyarSistemPage.h"
#include "AyarTestOrtami.h"
#include "AyarV604Belgesi.h"
#include "AyarV604Page.h"
#include "AyarV604PageState.h"
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDropdownButtonFormField.h"
#include "KwSnackBar.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <QToolButton>

// Declared outside the unnamed namespace, because inside it the name would mean a different
// function local to this file. initTestCase() calls it so that pages can be made by name.
void ayarlarSayfalariniKaydet();

namespace {

using B = AyarV604Belgesi;
using S = AyarV604PageState;

const QString getir = QStringLiteral("/api/V604Genel/V604AyarGetir");
const QString kaydet = QStringLiteral("/api/V604Genel/V604AyarKaydet");
const QString hepsi = QStringLiteral("/api/V604Genel/GetAllSettings");
const QString sliderlar = QStringLiteral("/api/V604Genel/GetSliders");
const QString sliderEkle = QStringLiteral("/api/V604Genel/AddSlider");
const QString sliderSil = QStringLiteral("/api/V604Genel/DeleteSlider");
const QString menuGuncelle = QStringLiteral("/api/V604Genel/MenuListesiGuncelle");
// The menu file common to all settings; it is read when the folder of the chosen setting has no
// usable file of its own.
const QString ortakMenu = QStringLiteral("/assets/static/menu.listesi.json");

QVariantMap kayit(qint64 id, const QString &ad)
{
    return { { "ID", id }, { "OZEL_ALAN1", ad } };
}

// The server sends the document as a JSON text inside a row, so it is parsed a second time after
// the answer itself.
QVariantMap belgeSatiri(const char *json)
{
    return { { "AYAR_JSON", QString::fromUtf8(json) } };
}

// Parses what was really sent in the save form. If the field is missing or is no object, the
// result is an empty map.
QVariantMap gonderilenBelge(const FakeService::Istek &i)
{
    return KavJson::parse(i.form.value("ayarJson").toUtf8()).toMap();
}

// The snack bar shown last: "title|message|ms", with "|red" or "|green" after it when coloured.
QString snack()
{
    // An empty string means that no snack bar is showing, which the tests use to check that no
    // message came.
    KwSnackBar *b = KwSnackBar::gorunen();
    if (!b)
        return {};
    const QStringList m = KwTest::metinler(b);
    QString s = m.join('|') + '|' + QString::number(b->sureMs());
    // The colour is read from the style sheet, so a red or green message differs in the result
    // from a plain one with the same text.
    if (b->styleSheet().contains(KwTema::css(KwTema::kirmizi())))
        s += "|red";
    else if (b->styleSheet().contains(KwTema::css(KwTema::yesil())))
        s += "|green";
    return s;
}

void snackKapat()
{
    if (KwSnackBar *b = KwSnackBar::gorunen())
        b->kapat();
}

// A real encoded picture, because the upload looks at the content of the file and not only at its
// name.
QByteArray pngBaytlari()
{
    QImage resim(4, 3, QImage::Format_RGB32);
    resim.fill(Qt::red);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return b;
}

} // namespace

class AyarV604Test : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AyarTestOrtami> m_ortam;
    std::shared_ptr<S> m_state;
    // One folder serves the whole class, so tests that use the same file name write over each
    // other's file.
    QTemporaryDir m_dir;

    FakeService &servis() { return *m_ortam->servis; }
    QList<FakeService::Istek> istekler(const QString &yol) const { return m_ortam->servis->isteklerYolu(yol); }
    // Documents per name; an unknown name answers an empty SonucJSON.
    void belgeler(const QMap<QString, QByteArray> &b)
    {
        // The map is captured by value, since the handler runs on later requests, when the
        // caller's temporary map is gone.
        servis().isleyici(getir, [b](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            const QString ad = i.form.value("settingName");
            if (b.contains(ad))
                s.SonucJSON = QVariantList { QVariantMap { { "AYAR_JSON", QString::fromUtf8(b.value(ad)) } } };
            else
                s.SonucJSON = QString();
            return FakeService::sonuc(s);
        });
    }
    // Opening with WriteOnly empties an existing file, so the returned path holds just the new
    // content.
    QString yaz(const QString &ad, const QByteArray &icerik)
    {
        const QString yol = m_dir.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(icerik);
        return yol;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The expected messages are Turkish texts, so the language file has to be loaded before
        // any test runs.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        ayarlarSayfalariniKaydet();
    }
    void init()
    {
        m_ortam = std::make_unique<AyarTestOrtami>();
        // Default answers for a server where all goes well: an empty document, two records, no
        // sliders. Tests override single paths after this, and the new environment drops those
        // overrides before the next test.
        servis().sonucVer(getir, 1, QVariantList { belgeSatiri("{}") });
        servis().sonucVer(kaydet, 1);
        servis().sonucVer(hepsi, 1, QVariantList { kayit(1, "A"), kayit(2, "B") });
        servis().sonucVer(sliderlar, 1, QVariantList());
        servis().sonucVer(sliderEkle, 1);
        servis().sonucVer(sliderSil, 1);
        servis().isleyici(ortakMenu, [](const FakeService::Istek &) {
            return FakeService::json(R"([{"id":"1","adi":"Kampanyalar","anasayfadaGoster":1}])");
        });
        // The state is made last, once the fake server of this test is in place.
        m_state = std::make_shared<S>();
    }
    void cleanup()
    {
        // The order matters: the message is closed and the state released while the environment is
        // still there, and the environment goes last.
        snackKapat();
        m_state.reset();
        SayfaKayitlari::acici() = {};
        m_ortam.reset();
    }

    // No record chosen: the document, its save and the sliders use "Default"; the box
    // shows the first record.
    void secimsizVarsayilanAd()
    {
        bekle(m_state->init());
        // value(0) gives an empty request if none was made, so a missing call fails the comparison
        // instead of reading past the end of the list.
        QCOMPARE(istekler(getir).value(0).form.value("settingName"), "Default");
        QCOMPARE(istekler(sliderlar).value(0).form.value("settingName"), "Default");
        QCOMPARE(m_state->ayarKayitlari.size(), 2);
        QCOMPARE(m_state->firmaKutusuKaydi().value("OZEL_ALAN1").toString(), "A");
        QCOMPARE(m_state->ayarAdi(), "Default");
        // Two names differ on purpose while nothing is chosen: the document uses "Default", but
        // the menu uses the first record, "A", which the box displays.
        QCOMPARE(m_state->menuAyarAdi(), "A");

        B::metinYaz(m_state->belge, "footer.adres", "Çarşı Cad.");
        QVERIFY(bekle(m_state->ayarKaydetMetod(false)));
        const auto k = istekler(kaydet);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.at(0).form.value("addNewSetting"), "false");
        QCOMPARE(k.at(0).form.value("settingName"), "Default");
        const QVariantMap gonderilen = gonderilenBelge(k.at(0));
        // The whole document is sent, not just the edited address, so all groups must be present
        // even though the loaded one was "{}".
        QCOMPARE(gonderilen.keys(), B::varsayilan().keys());
        QCOMPARE(B::deger(gonderilen, "footer.adres").toString(), "Çarşı Cad.");
        QCOMPARE(snack(), "Bilgi|İşlem başarılı|3000");
    }

    void bosSonucNullIster()
    {
        // "NULL" is here a literal setting name sent as text. It is asked for when the first name
        // brings an empty result.
        belgeler({ { "NULL", R"({"genel":{"firmaAdi":"Ortak"}})" } });
        bekle(m_state->ayarGetirMetod());
        const auto g = istekler(getir);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.at(0).form.value("settingName"), "Default");
        QCOMPARE(g.at(1).form.value("settingName"), "NULL");
        QCOMPARE(B::deger(m_state->belge, "genel.firmaAdi").toString(), "Ortak");
        // The sliders follow the name asked for.
        QCOMPARE(istekler(sliderlar).value(0).form.value("settingName"), "Default");
    }

    void kaydetmeSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");
        // Only code 1 counts as saved; 0 and any other code, such as 5, give the same red warning.
        QTest::newRow("saved") << 1 << "Bilgi|İşlem başarılı|3000";
        QTest::newRow("refused") << 0 << "Uyarı|İşlem sırasında hata oluştu|3000|red";
        QTest::newRow("other code") << 5 << "Uyarı|İşlem sırasında hata oluştu|3000|red";
    }
    void kaydetmeSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        servis().sonucVer(kaydet, kod);
        // The document has to be loaded first, because saving is refused without one and the
        // server's code would not be reached.
        bekle(m_state->ayarGetirMetod());
        QCOMPARE(bekle(m_state->ayarKaydetMetod(false)), kod == 1);
        QCOMPARE(snack(), beklenen);
        QCOMPARE(istekler(kaydet).size(), 1);
    }

    // Firm B's document lacks footer: A's footer must not be saved under B's name.
    void firmaDegisinceEskiBelgeTasinmaz()
    {
        belgeler({ { "A", R"({"footer":{"adres":"A Sokak"},"sanalPos":{"sipay":{"appSecret":"a-gizli"}}})" },
            { "B", R"({"genel":{"firmaAdi":"B Ltd"}})" } });
        bekle(m_state->getAllSettings());
        bekle(m_state->firmaSec(1));
        QCOMPARE(B::deger(m_state->belge, "footer.adres").toString(), "A Sokak");
        // firmaSec() takes the record's ID as a number or as a text; the box hands over texts.
        bekle(m_state->firmaSec(QString("2")));
        QCOMPARE(m_state->ayarAdi(), "B");
        QCOMPARE(istekler(getir).last().form.value("settingName"), "B");
        QCOMPARE(B::deger(m_state->belge, "genel.firmaAdi").toString(), "B Ltd");
        QCOMPARE(B::deger(m_state->belge, "footer.adres").toString(), "");
        // A payment key of firm A must not remain in the document that will be saved under B's
        // name.
        QCOMPARE(B::deger(m_state->belge, "sanalPos.sipay.appSecret").toString(), "");
        // The menu list follows the chosen name.
        QVERIFY(servis().istekler.last().path.startsWith("/assets/static/"));
    }

    void yuklenemeyenBelgeKaydedilmez_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::newRow("server error") << int(FakeService::Ariza::Hata500);
        QTest::newRow("dropped") << int(FakeService::Ariza::BaglantiKes);
        // Covers an answer that arrives but cannot be read, next to one with an error status and
        // one that never completes.
        QTest::newRow("broken body") << int(FakeService::Ariza::BozukGovde);
    }
    void yuklenemeyenBelgeKaydedilmez()
    {
        QFETCH(int, ariza);
        belgeler({ { "A", R"({"footer":{"adres":"A Sokak"},"genel":{"demoSifre":"a-demo"}})" },
            { "B", R"({"genel":{"firmaAdi":"B Ltd"}})" } });
        bekle(m_state->getAllSettings());
        bekle(m_state->firmaSec(1));
        // The fault is set after A has loaded, so it strikes the next request, the one for B's
        // document.
        servis().arizaEkle(FakeService::Ariza(ariza));
        bekle(m_state->firmaSec(2));
        // The document shown stays; the slider list is still asked for.
        QCOMPARE(B::deger(m_state->belge, "footer.adres").toString(), "A Sokak");
        QCOMPARE(istekler(sliderlar).last().form.value("settingName"), "B");
        // The name is already B while the fields still show A's document. belgeYuklu() is false in
        // this condition, and that is what blocks the save.
        QVERIFY(!m_state->belgeYuklu());
        QVERIFY(!bekle(m_state->ayarKaydetMetod(false)));
        // The refusal happens before any request leaves; the red message comes from the client
        // itself.
        QVERIFY(istekler(kaydet).isEmpty());
        QCOMPARE(snack(), "Uyarı|İşlem sırasında hata oluştu|3000|red");

        // Once B's document has come, saving works again.
        bekle(m_state->ayarGetirMetod());
        QVERIFY(bekle(m_state->ayarKaydetMetod(false)));
        QCOMPARE(istekler(kaydet).value(0).form.value("settingName"), "B");
        // A's address was on the screen until the second load; an empty value here shows that B's
        // document replaced it before the save.
        QCOMPARE(B::deger(gonderilenBelge(istekler(kaydet).value(0)), "footer.adres").toString(), "");
    }

    // A document whose AYAR_JSON is no object is no document either.
    void bozukAyarJsonKaydiKilitler()
    {
        // "[1,2]" is valid JSON but a list, so parsing succeeds and the refusal has to come from
        // the check for an object.
        servis().sonucVer(getir, 1, QVariantList { belgeSatiri("[1,2]") });
        bekle(m_state->ayarGetirMetod());
        QCOMPARE(m_state->belge, B::varsayilan());
        QVERIFY(!bekle(m_state->ayarKaydetMetod(false)));
        QVERIFY(istekler(kaydet).isEmpty());
    }

    void yeniAyarEkle()
    {
        belgeler({ { "Default", "{}" }, { "C Ltd", R"({"genel":{"firmaAdi":"C"}})" } });
        bekle(m_state->init());
        B::metinYaz(m_state->belge, "footer.adres", "düzenlenmiş");
        // The list is answered differently from here on: the reload after the save contains the
        // new record with ID 3, which can then be selected.
        servis().sonucVer(hepsi, 1, QVariantList { kayit(1, "A"), kayit(3, "C Ltd") });
        QVERIFY(bekle(m_state->addNewSetting("C Ltd")));
        const auto k = istekler(kaydet);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.at(0).form.value("addNewSetting"), "true");
        QCOMPARE(k.at(0).form.value("settingName"), "C Ltd");
        // The new setting starts from the defaults and not from the edited document, so
        // "düzenlenmiş" is not sent. The defaults go through text and back here, so that both
        // sides hold the value kinds the parser produces.
        QCOMPARE(gonderilenBelge(k.at(0)), KavJson::parse(KavJson::yaz(B::varsayilan())).toMap());
        QCOMPARE(istekler(hepsi).size(), 2);
        QCOMPARE(m_state->seciliKayit.value("ID").toInt(), 3);
        QCOMPARE(istekler(getir).last().form.value("settingName"), "C Ltd");
        QCOMPARE(B::deger(m_state->belge, "genel.firmaAdi").toString(), "C");
        QCOMPARE(B::deger(m_state->belge, "footer.adres").toString(), "");
    }

    // A name already in the list is opened, not overwritten with the defaults.
    void varolanAdAcilir()
    {
        belgeler({ { "A", R"({"genel":{"firmaAdi":"A Ltd"}})" } });
        bekle(m_state->getAllSettings());
        // The blank in front is ignored when names are compared, so " A" finds the record "A" and
        // nothing is created.
        QVERIFY(bekle(m_state->addNewSetting(" A")));
        QVERIFY(istekler(kaydet).isEmpty());
        QCOMPARE(m_state->seciliKayit.value("ID").toInt(), 1);
        QCOMPARE(istekler(getir).last().form.value("settingName"), "A");
        QCOMPARE(B::deger(m_state->belge, "genel.firmaAdi").toString(), "A Ltd");
    }

    // A load and a save without edits send back every key and value as loaded, also those
    // this client does not know or holds in another kind.
    void duzenlenmeyenBelgeAynenGider()
    {
        // Holds the cases a load could damage: an unknown key with a mixed list, a null, a number
        // stored as text, an unknown provider, an unknown group, and a text where the client
        // expects a group.
        const QByteArray kayitli = R"({"genel":{"firmaAdi":"A Ltd","yeniAlan":[1,"x"],"riskLimit":null},
            "sanalPos":{"netTahsilat":{"bayiID":"7","apiSifre":"s"},"yeniSaglayici":{"anahtar":"k"}},
            "bilinmeyenGrup":{"a":1},"malzeme":"metin"})";
        belgeler({ { "A", kayitli } });
        bekle(m_state->getAllSettings());
        bekle(m_state->firmaSec(1));
        QVERIFY(bekle(m_state->ayarKaydetMetod(false)));
        const QVariantMap gonderilen = gonderilenBelge(istekler(kaydet).value(0));
        const QVariantMap yuklenen = KavJson::parse(kayitli).toMap();
        // every stored key holds its value as stored
        std::function<void(const QVariantMap &, const QVariantMap &, const QString &)> ayni;
        // A std::function captured by reference lets the lambda call itself. Only keys of the
        // loaded document are compared, because the sent one also contains added defaults. A
        // failed check leaves just the current call, but the test is still marked as failed.
        ayni = [&ayni](const QVariantMap &beklenen, const QVariantMap &gelen, const QString &yol) {
            for (auto i = beklenen.constBegin(); i != beklenen.constEnd(); ++i) {
                QVERIFY2(gelen.contains(i.key()), qPrintable(yol + i.key()));
                // Groups are compared key by key, with the path extended for the failure message;
                // other values, lists included, must be equal as a whole.
                if (i.value().typeId() == QMetaType::QVariantMap)
                    ayni(i.value().toMap(), gelen.value(i.key()).toMap(), yol + i.key() + ".");
                else
                    QCOMPARE(gelen.value(i.key()), i.value());
            }
        };
        ayni(yuklenen, gonderilen, QString());
        QCOMPARE(B::deger(gonderilen, "sanalPos.netTahsilat.bayiID"), QVariant("7"));
    }

    void yeniAyarEklenemez_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("kaydetme");
        // The second column is the number of saves expected. "D" is saved once, but the reloaded
        // list still holds only A and B, so there is no record to select; empty and blank names
        // stop before the save.
        QTest::newRow("missing from the reload") << "D" << 1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "   " << 0;
    }
    void yeniAyarEklenemez()
    {
        QFETCH(QString, ad);
        QFETCH(int, kaydetme);
        bekle(m_state->getAllSettings());
        // The count is taken before the call, so the last check proves that a failed addition
        // reads no document.
        const int okuma = int(istekler(getir).size());
        QVERIFY(!bekle(m_state->addNewSetting(ad)));
        QCOMPARE(int(istekler(kaydet).size()), kaydetme);
        QVERIFY(m_state->seciliKayit.isEmpty());
        QCOMPARE(int(istekler(getir).size()), okuma);
    }

    void firmalarGetirilemez()
    {
        servis().sonucVer(hepsi, 0);
        bekle(m_state->init());
        QVERIFY(m_state->ayarKayitlari.isEmpty());
        QCOMPARE(snack(), "Uyarı|Firmalar getirilirken hata oluştu|3000|red");
        // Without records the menu file is not asked for.
        QVERIFY(istekler(ortakMenu).isEmpty());
        QVERIFY(m_state->menuListesi.isEmpty());
    }

    void demoModu()
    {
        // Nine taps answer false, the tenth true, and each further tap stays true; the counter
        // does not start again.
        for (int i = 1; i < 10; ++i)
            QVERIFY(!m_state->incrementTapCount());
        QVERIFY(m_state->incrementTapCount());
        QVERIFY(m_state->incrementTapCount());

        B::metinYaz(m_state->belge, "genel.demoKullaniciAdi", "demo");
        // Marks the point to return to. The user name "demo", set before it, is what demoVazgec()
        // restores.
        m_state->demoBaslat();
        B::anahtarYaz(m_state->belge, "genel.demoMode", true);
        B::metinYaz(m_state->belge, "genel.demoKullaniciAdi", "yeni");
        B::metinYaz(m_state->belge, "genel.demoSifre", "s3");
        B::metinYaz(m_state->belge, "footer.adres", "dialog dışında");
        m_state->demoVazgec();
        QCOMPARE(B::deger(m_state->belge, "genel.demoMode"), QVariant(false));
        QCOMPARE(B::deger(m_state->belge, "genel.demoKullaniciAdi").toString(), "demo");
        QCOMPARE(B::deger(m_state->belge, "genel.demoSifre").toString(), "");
        // Cancelling puts back the demo fields only; an edit made elsewhere in the document
        // meanwhile survives.
        QCOMPARE(B::deger(m_state->belge, "footer.adres").toString(), "dialog dışında");
    }

    void yaziciTasarimlari()
    {
        // With no row in M_PRINT_DESIGN the call leaves an empty list.
        m_state->yaziciTasarimlariGetir();
        QVERIFY(m_state->yaziciTasarimlari.isEmpty());
        const QVariantList l { QVariantMap { { "ID", 4 }, { "NAME", "Sipariş" }, { "SPEC_FIELD1", "-1" } },
            QVariantMap { { "ID", 5 }, { "NAME", "Başka" }, { "SPEC_FIELD1", "2" } },
            QVariantMap { { "ID", 6 }, { "NAME", "Sayı" }, { "SPEC_FIELD1", -1 } } };
        BaseRepository("M_PRINT_DESIGN")
            .bulkInsert({ { { "PK_ID", 1 }, { "DESIGN_JSON", QString::fromUtf8(KavJson::yaz(l)) } } });
        m_state->yaziciTasarimlariGetir();
        // Only a SPEC_FIELD1 holding the text "-1" passes: "2" is another value, and the number -1
        // of the third row is not the same as the text.
        QCOMPARE(m_state->yaziciTasarimlari, QVariantList({ l.at(0) }));
    }

    void sliderAdresVeSilme()
    {
        servis().sonucVer(sliderlar, 1, QVariantList { "a/b.jpg", "c.png" });
        QVERIFY(bekle(m_state->getSliderList()));
        QCOMPARE(m_state->sliderListesi, QStringList({ "a/b.jpg", "c.png" }));
        // The name from the server is appended as it is, so the folder "a/" stays part of the
        // address, while sliderDosyaAdi() cuts it off.
        QCOMPARE(m_state->sliderAdresi("a/b.jpg"), servis().adres() + "/assets/images/slider/a/b.jpg");
        QCOMPARE(S::sliderDosyaAdi("a/b.jpg"), "b.jpg");
        QCOMPARE(S::sliderDosyaAdi("c.png"), "c.png");
        bekle(m_state->deleteSlider("b.jpg"));
        const auto s = istekler(sliderSil);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.at(0).form.value("imageName"), "b.jpg");
        QCOMPARE(s.at(0).form.value("settingName"), "Default");
        QCOMPARE(snack(), "Bilgi|Slider silindi|3000|green");
    }

    void sliderYukleme()
    {
        const QByteArray png = pngBaytlari();
        const QString yol = yaz("vitrin 1.png", png);
        KwBetik betik;
        // Scripts the answer of the next file dialog; each sliderSec() below gets its own.
        betik.acilacakDosya(yol);
        bekle(m_state->sliderSec());
        const auto e = istekler(sliderEkle);
        QCOMPARE(e.size(), 1);
        QCOMPARE(e.at(0).form.value("imageName"), "vitrin 1.png");
        QCOMPARE(e.at(0).form.value("settingName"), "Default");
        // Strict decoding fails on a foreign character, whereas the default mode skips it. A '+'
        // that became a blank in the form would therefore be noticed.
        QCOMPARE(QByteArray::fromBase64(
                     e.at(0).form.value("base64Image").toLatin1(), QByteArray::AbortOnBase64DecodingErrors),
            png);
        QCOMPARE(e.at(0).form.value("base64Image"), QString::fromLatin1(png.toBase64()));
        // One read of the slider list follows the upload, so the new picture appears without a
        // further action.
        QCOMPARE(istekler(sliderlar).size(), 1);
        QCOMPARE(snack(), "Bilgi|Slider eklendi|3000|green");

        // A reload that fails swallows the green message.
        snackKapat();
        servis().sonucVer(sliderlar, 0);
        betik.acilacakDosya(yol);
        bekle(m_state->sliderSec());
        QCOMPARE(istekler(sliderEkle).size(), 2);
        QCOMPARE(snack(), QString());

        // Now the upload itself is refused, and its red message must show although the slider list
        // is still failing.
        servis().sonucVer(sliderEkle, 0);
        betik.acilacakDosya(yol);
        bekle(m_state->sliderSec());
        QCOMPARE(snack(), "Uyarı|Slider eklenirken hata oluştu|3000|red");
    }

    void sliderReddedilir_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("beklenen");
        // Empty content stands for a closed dialog: the test then scripts an empty path, and no
        // message is expected.
        QTest::newRow("cancelled") << QByteArray() << QString();
        QTest::newRow("text file") << QByteArray("merhaba, bu bir resim değil")
                                   << "Uyarı|Seçilen dosya bir resim değil|3000|red";
        QByteArray buyuk = pngBaytlari();
        // The zeros come after a complete picture, so the file still begins as a valid PNG and is
        // larger than the limit by the size of that picture. It is the size check that must refuse
        // it.
        buyuk.append(QByteArray(S::enBuyukResim, '\0'));
        QTest::newRow("over 10 MiB") << buyuk << "Uyarı|Resim 10 MB'tan büyük olamaz|3000|red";
    }
    void sliderReddedilir()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, beklenen);
        KwBetik betik;
        betik.acilacakDosya(icerik.isEmpty() ? QString() : yaz("x.png", icerik));
        bekle(m_state->sliderSec());
        QVERIFY(istekler(sliderEkle).isEmpty());
        QCOMPARE(snack(), beklenen);
    }

    // A picture of several megabytes goes whole.
    void buyukResimGider()
    {
        // BMP is not compressed: at 24 bits a pixel this makes 1800 × 1800 × 3 = 9,720,000 bytes
        // plus a header, above the 5 MiB checked below and still under the 10 MiB limit.
        QImage resim(1800, 1800, QImage::Format_RGB32);
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                resim.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x ^ y) % 256));
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "BMP");
        QVERIFY(b.size() > 5 * 1024 * 1024);
        KwBetik betik;
        betik.acilacakDosya(yaz("buyuk.bmp", b));
        bekle(m_state->sliderSec());
        QCOMPARE(istekler(sliderEkle).size(), 1);
        // Comparing the lengths is enough to show a cut-off upload and keeps megabytes of text out
        // of a failure message.
        QCOMPARE(istekler(sliderEkle).at(0).form.value("base64Image").size(), b.toBase64().size());
    }

    void menuOrtakDosya()
    {
        bekle(m_state->getAllSettings());
        // The file in the setting's own folder is tried first, and the shared one after it because
        // the first gives no list.
        QCOMPARE(istekler("/assets/static/A/menu.listesi.json").size(), 1);
        QCOMPARE(istekler(ortakMenu).size(), 1);
        QCOMPARE(m_state->menuListesi.size(), 1);
        for (const auto &i : servis().istekler)
            if (i.path.startsWith("/assets/")) {
                // The menu files are static files outside the API, so neither the session's token
                // nor the client id may travel with these requests.
                QVERIFY(i.header("Authorization").isEmpty());
                QVERIFY(!i.pathAndQuery.contains("client_id"));
            }

        // Both unreadable: the list stays.
        servis().isleyici(ortakMenu, [](const FakeService::Istek &) { return FakeService::json("{}", 404); });
        bekle(m_state->sayfalariGetir());
        QCOMPARE(m_state->menuListesi.size(), 1);
        // A file that is no list counts as unreadable.
        servis().isleyici("/assets/static/A/menu.listesi.json",
            [](const FakeService::Istek &) { return FakeService::json(R"({"id":"x"})"); });
        bekle(m_state->sayfalariGetir());
        // The own file now answers with an object and the shared one still with 404, so the one
        // entry left is the list read at the start.
        QCOMPARE(m_state->menuListesi.size(), 1);
    }

    // A setting name is one folder under the menus: it cannot point elsewhere.
    void menuAdiKlasordenCikamaz_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kendiDosyasi");
        // The slashes are percent-encoded, so the whole name stays one path segment and the dots
        // in it cannot climb to another folder.
        QTest::newRow("slashes") << "../../gizli"
                                 << "/assets/static/..%2F..%2Fgizli/menu.listesi.json";
        // ".." has nothing to encode and would mean the parent folder as a segment, so no own file
        // is requested; the empty column stands for that.
        QTest::newRow("dots only") << ".." << QString();
        QTest::newRow("query") << "a?b=1"
                               << "/assets/static/a%3Fb%3D1/menu.listesi.json";
    }
    void menuAdiKlasordenCikamaz()
    {
        QFETCH(QString, ad);
        QFETCH(QString, kendiDosyasi);
        // The name comes in as the first record, which the menu uses while nothing is chosen.
        servis().sonucVer(hepsi, 1, QVariantList { kayit(1, ad) });
        bekle(m_state->getAllSettings());
        QStringList yollar;
        for (const auto &i : servis().istekler)
            if (!i.path.startsWith("/api/"))
                yollar << i.pathAndQuery;
        // Built in the order of the requests: the own file, if the name allows one, and then the
        // shared file.
        QStringList beklenen;
        if (!kendiDosyasi.isEmpty())
            beklenen << kendiDosyasi;
        beklenen << ortakMenu;
        QCOMPARE(yollar, beklenen);
    }

    void menuIsaretleri()
    {
        servis().isleyici(ortakMenu, [](const FakeService::Istek &) {
            return FakeService::json(R"([{"id":"1","adi":"a","anasayfadaGoster":1},
                {"id":"2","adi":"b","anasayfadaGoster":true},{"id":"3","adi":"c","anasayfadaGoster":"1"},
                {"id":"4","adi":"d","anasayfadaGoster":0,"ikon":"x"}])");
        });
        bekle(m_state->getAllSettings());
        // Only the number 1 counts as ticked. true and the text "1" do not, so of the four entries
        // just "1" is reported.
        QCOMPARE(m_state->menuIsaretleri(), QVariantList({ "1" }));

        // The answer carries a list of one entry on purpose; the check for 4 entries below shows
        // that the file read afterwards is used and not this answer.
        servis().sonucVer(menuGuncelle, 1, QString::fromUtf8(R"([{"id":"1","adi":"a","anasayfadaGoster":0}])"));
        servis().temizle();
        bekle(m_state->menuSecildi({}));
        const auto g = istekler(menuGuncelle);
        QCOMPARE(g.size(), 1);
        QCOMPARE(g.at(0).form.value("settingName"), "A");
        const QVariantList gonderilen = KavJson::parse(g.at(0).form.value("menuJson").toUtf8()).toList();
        QCOMPARE(gonderilen.size(), 4);
        // With nothing ticked each entry gets the number 0, also those that held true or "1", so
        // the field leaves in one kind.
        for (const QVariant &e : gonderilen)
            QCOMPARE(e.toMap().value("anasayfadaGoster"), QVariant(qlonglong(0)));
        // Other fields travel unchanged.
        QCOMPARE(gonderilen.at(3).toMap().value("ikon").toString(), "x");
        // Then the file is read again and is what the list shows.
        QVERIFY(servis().istekler.last().path.startsWith("/assets/static/"));
        QCOMPARE(m_state->menuListesi.size(), 4);

        // Ticking "3" marks it alone.
        bekle(m_state->menuSecildi({ "3" }));
        // last() is needed, since the first update is still among the recorded requests.
        const QVariantList ikinci
            = KavJson::parse(istekler(menuGuncelle).last().form.value("menuJson").toUtf8()).toList();
        QCOMPARE(ikinci.at(2).toMap().value("anasayfadaGoster").toInt(), 1);
        QCOMPARE(ikinci.at(0).toMap().value("anasayfadaGoster").toInt(), 0);
    }

    void menuReddedilirse()
    {
        bekle(m_state->getAllSettings());
        servis().sonucVer(menuGuncelle, 0);
        KwBetik betik;
        betik.onay(true);
        const int okuma = int(istekler(ortakMenu).size());
        bekle(m_state->menuSecildi({ "1" }));
        // A refused update is reported by an alert that waits for an answer, which onay(true)
        // supplies; without it the call could not go on.
        QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı" }));
        // The menu file is read again after a refusal too, so the list returns to what the server
        // holds.
        QCOMPARE(int(istekler(ortakMenu).size()), okuma + 1);
    }

    // The page's controls: the dealer field follows "Alt bayi", secrets stay obscured.
    void sanalPosSekmesi()
    {
        servis().sonucVer(getir, 1, QVariantList { belgeSatiri(R"({"sanalPos":{"netTahsilat":{"altBayi":1}}})") });
        AyarV604Page sayfa;
        // The page starts loading on its own, so the test waits for the request and then for the
        // document before it touches a field.
        QTRY_COMPARE(istekler(hepsi).size(), 1);
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        sayfa.onItemTapped(2);
        const QString ust = "alan_sanalPos.netTahsilat.ustBayiServisAdresi";
        const QString bayi = "alan_sanalPos.netTahsilat.bayiID";
        // With altBayi at 1 the parent dealer's address is shown and the dealer number is absent;
        // the choice of 0 below swaps the two.
        QTRY_VERIFY(sayfa.findChild<QWidget *>(ust));
        QVERIFY(!sayfa.findChild<QWidget *>(bayi));

        auto *alt = sayfa.findChild<KwDropdownButtonFormField *>("alan_sanalPos.netTahsilat.altBayi");
        QVERIFY(alt);
        const int hayir = alt->kutu()->findData("0");
        QVERIFY(hayir >= 0);
        alt->kutu()->setCurrentIndex(hayir);
        // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
        // signal is sent by hand to imitate one.
        Q_EMIT alt->kutu()->activated(hayir);
        QTRY_VERIFY(sayfa.findChild<QWidget *>(bayi));
        QTRY_VERIFY(!sayfa.findChild<QWidget *>(ust));
        QCOMPARE(B::deger(sayfa.state().belge, "sanalPos.netTahsilat.altBayi").toLongLong(), 0);

        // Names without a dot belong to netTahsilat and get that prefix below: "apiSifre" becomes
        // "alan_sanalPos.netTahsilat.apiSifre". The others already name their provider.
        for (const char *gizli : { "apiSifre", "netTahsilat.apiKullaniciAdi", "sipay.appSecret", "sipay.merchantKey",
                 "akbank.clientSifre", "akbank.storeKey" }) {
            const QString yol = QString::fromUtf8(gizli).contains('.') ? QString("alan_sanalPos.") + gizli
                                                                       : QString("alan_sanalPos.netTahsilat.") + gizli;
            auto *alan = sayfa.findChild<QWidget *>(yol);
            QVERIFY2(alan, qPrintable(yol));
            // The API user name is the one field of the list that stays readable; it proves that
            // the others are obscured by choice and not because all fields are.
            const bool sifre = !yol.endsWith("apiKullaniciAdi");
            QCOMPARE(alan->findChild<QLineEdit *>()->echoMode() == QLineEdit::Password, sifre);
        }
    }

    // In English every field of the portal settings says what it holds in English, and no two
    // fields of a tab read alike.
    void alanBasliklari_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("product view") << 0 << "malzeme.urunGosterimSekli"
                                      << "Product display mode";
        QTest::newRow("product sort") << 0 << "malzeme.urunSiralamaSekli"
                                      << "Product sort order";
        QTest::newRow("stock limit") << 0 << "malzeme.stokGostermeLimit"
                                     << "Stock quantity display limit";
        QTest::newRow("firm title") << 0 << "genel.firmaAdi"
                                    << "Company Title";
        QTest::newRow("privacy url") << 0 << "genel.gizlilik_taahhudu"
                                     << "Privacy pledge url";
        QTest::newRow("main unit") << 0 << "malzeme.anaBirimGelsin"
                                   << "Offer only the main unit";
        QTest::newRow("parent dealer") << 2 << "sanalPos.netTahsilat.ustBayiServisAdresi"
                                       << "Parent dealer service address";
        QTest::newRow("store code") << 2 << "sanalPos.akbank.clientCode"
                                    << "Store Code";
    }
    void alanBasliklari()
    {
        QFETCH(int, sekme);
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // The guard restores Turkish even when a failed check leaves the function early; otherwise
        // the following tests would see English texts.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        servis().sonucVer(getir, 1, QVariantList { belgeSatiri(R"({"sanalPos":{"netTahsilat":{"altBayi":1}}})") });
        AyarV604Page sayfa;
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        sayfa.onItemTapped(sekme);
        // A button's caption is its own text, while other fields are read through the texts they
        // contain, joined by '|'. The title must therefore be the field's only text to match.
        const auto yazisi = [](QWidget *w) {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                return b->text();
            return KwTest::metinler(w).join(QLatin1Char('|'));
        };
        QTRY_VERIFY(sayfa.findChild<QWidget *>("alan_" + alan));
        QCOMPARE(yazisi(sayfa.findChild<QWidget *>("alan_" + alan)), baslik);
        // The search for equal captions runs on the first tab alone, so the rows for other tabs
        // end here.
        if (sekme != 0)
            return;
        // Maps each caption to the field that used it first, so the failure message can name both
        // fields.
        QMap<QString, QString> gorulen;
        QWidget *genel = sayfa.findChild<QWidget *>("genelSekmesi");
        QVERIFY(genel);
        for (QWidget *w : genel->findChildren<QWidget *>()) {
            if (!w->objectName().startsWith("alan_"))
                continue;
            const QString y = yazisi(w);
            QVERIFY2(!gorulen.contains(y), qPrintable(w->objectName() + " and " + gorulen.value(y) + ": " + y));
            gorulen.insert(y, w->objectName());
        }
    }

    // Each item of the bottom bar and the save button carry their icons; a name the icon table
    // lacked left "Anasayfa" and "Katalog" bare.
    void sekmeIkonlari()
    {
        AyarV604Page sayfa;
        for (int i = 0; i < 4; ++i) {
            auto *b = sayfa.findChild<QToolButton *>("sekme_" + QString::number(i));
            QVERIFY(b);
            QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
        }
        QVERIFY(!sayfa.findChild<QPushButton *>("kaydetButonu")->icon().isNull());
    }

    void yazdirmaKutulari()
    {
        {
            // The inner block destroys this page before the designs are stored; the second page is
            // built after them and so finds them.
            AyarV604Page sayfa;
            QTRY_COMPARE(istekler(hepsi).size(), 1);
            QVERIFY(!sayfa.findChild<QWidget *>("alan_yazdirma.siparisFisTasarimi"));
        }
        const QVariantList l { QVariantMap { { "ID", 4 }, { "NAME", "Sipariş" }, { "SPEC_FIELD1", "-1" } },
            QVariantMap { { "ID", 5 }, { "NAME", "Başka" }, { "SPEC_FIELD1", "2" } } };
        BaseRepository("M_PRINT_DESIGN")
            .bulkInsert({ { { "PK_ID", 1 }, { "DESIGN_JSON", QString::fromUtf8(KavJson::yaz(l)) } } });
        // Empties the request log, so that the count of 1 below belongs to the second page alone.
        servis().temizle();
        AyarV604Page sayfa;
        QTRY_COMPARE(istekler(hepsi).size(), 1);
        // the boxes are drawn with the answer, not when the request leaves
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        QTRY_VERIFY(sayfa.findChild<KwDropdownButtonFormField *>("alan_yazdirma.siparisFisTasarimi"));
        for (const char *yol : { "siparisFisTasarimi", "teklifFisiTasarimi", "tahsilatFisTasarimi" }) {
            auto *k = sayfa.findChild<KwDropdownButtonFormField *>(QString("alan_yazdirma.") + yol);
            QVERIFY(k);
            // Two entries: "Seçiniz" with the value -1 and the design "Sipariş". "Başka" is left
            // out because its SPEC_FIELD1 is "2".
            QCOMPARE(k->kutu()->count(), 2);
            QCOMPARE(k->kutu()->itemText(0), "Seçiniz");
            QCOMPARE(k->kutu()->itemData(0).toString(), "-1");
            QCOMPARE(k->kutu()->itemText(1), "Sipariş");
        }
    }

    // "B2B Firmaları" shows only while there are setting records.
    void firmaBasligi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("records") << 1 << true;
        QTest::newRow("failed list") << 0 << false;
    }
    void firmaBasligi()
    {
        QFETCH(int, kod);
        QFETCH(bool, gorunur);
        // Code 1 keeps the two records that init() prepared; the other row makes the list of
        // records fail.
        if (kod != 1)
            servis().sonucVer(hepsi, kod);
        AyarV604Page sayfa;
        QTRY_COMPARE(istekler(hepsi).size(), 1);
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        // A heading that should be absent is absent from the start, so the check below would pass
        // at once. The pause gives a wrongly drawn one time to appear.
        if (!gorunur)
            QTest::qWait(300);
        QTRY_COMPARE(bool(sayfa.findChild<QWidget *>("b2bFirmalari")), gorunur);
        QCOMPARE(bool(sayfa.findChild<QToolButton *>("firmaEkleButonu")), gorunur);
        if (gorunur) {
            auto *firma = sayfa.findChild<KwDropdownButtonFormField *>("firmaKutusu");
            QVERIFY(firma);
            QCOMPARE(firma->kutu()->currentText(), "A");
        }
    }

    // The order page design: the dialog's choice is stored, a closed dialog keeps it.
    void sayfaTasarimiDiyalogu()
    {
        AyarV604Page sayfa;
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        KwBetik betik;
        // Scripts the answer of the option dialog: 2 picks an option, and -1 further down stands
        // for a dialog closed without a choice.
        betik.radyo(2);
        // The button is looked up at each use, because a redraw may replace it and a kept pointer
        // would then dangle.
        auto buton = [&sayfa] { return sayfa.findChild<QPushButton *>("alan_genel.sayfaTasarimi"); };
        QVERIFY(buton());
        buton()->click();
        QTRY_COMPARE(B::deger(sayfa.state().belge, "genel.sayfaTasarimi").toLongLong(), 2);
        QTRY_VERIFY(buton() && buton()->text().endsWith("Tam ekran"));
        betik.radyo(-1);
        buton()->click();
        // Waits until the scripted answer has been used, because the stored value does not change
        // and so cannot show that the dialog has run.
        QTRY_COMPARE(betik.bekleyen(), 0);
        QTest::qWait(20);
        QCOMPARE(B::deger(sayfa.state().belge, "genel.sayfaTasarimi").toLongLong(), 2);
    }

    void demoDiyalogu()
    {
        AyarV604Page sayfa;
        QTRY_COMPARE(istekler(hepsi).size(), 1);
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        // Written straight into the document before the dialog opens, so that cancelling has a
        // value other than the default to restore.
        B::metinYaz(sayfa.state().belge, "genel.demoKullaniciAdi", "ilk");
        auto bas = [&sayfa] {
            auto *b = sayfa.findChild<QPushButton *>("baslik_Genel ayarlar");
            QVERIFY(b);
            b->click();
        };
        for (int i = 0; i < 9; ++i)
            bas();
        QVERIFY(!sayfa.findChild<QDialog *>("demoModuDiyalogu"));
        bas();
        // The QPointer becomes null when the dialog is deleted, which the test waits for after
        // each closing.
        QPointer<QDialog> d = sayfa.findChild<QDialog *>("demoModuDiyalogu");
        QVERIFY(d);
        auto *kullanici = d->findChild<QWidget *>("alan_genel.demoKullaniciAdi")->findChild<QLineEdit *>();
        QCOMPARE(kullanici->text(), "ilk");
        kullanici->selectAll();
        QTest::keyClicks(kullanici, "degisti");
        // Typing changes the document at once and not when the dialog is confirmed, which is why
        // cancelling has to put the old values back.
        QCOMPARE(B::deger(sayfa.state().belge, "genel.demoKullaniciAdi").toString(), "degisti");
        d->findChild<QCheckBox *>("alan_genel.demoMode")->setChecked(true);
        d->findChild<QPushButton *>("vazgecButonu")->click();
        QTRY_VERIFY(!d);
        QCOMPARE(B::deger(sayfa.state().belge, "genel.demoKullaniciAdi").toString(), "ilk");
        QCOMPARE(B::deger(sayfa.state().belge, "genel.demoMode"), QVariant(false));

        // Every tap after the tenth opens it again; "Kaydet" keeps what was typed.
        bas();
        d = sayfa.findChild<QDialog *>("demoModuDiyalogu");
        QVERIFY(d);
        // Nothing has to be selected first, since the password is empty in the loaded document.
        QTest::keyClicks(d->findChild<QWidget *>("alan_genel.demoSifre")->findChild<QLineEdit *>(), "yeni");
        QCOMPARE(
            d->findChild<QWidget *>("alan_genel.demoSifre")->findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
        d->findChild<QPushButton *>("demoKaydetButonu")->click();
        QTRY_VERIFY(!d);
        QCOMPARE(B::deger(sayfa.state().belge, "genel.demoSifre").toString(), "yeni");
        // "Kaydet" in this dialog keeps the values in the document in memory; sending them takes
        // the page's own save.
        QVERIFY(istekler(kaydet).isEmpty());
    }

    // The system settings' "Mobil B2B" tab is this page; its "Katalog" tab the showcases,
    // made anew each time the tab is chosen.
    void kayitVeSekmeler()
    {
        // The page made by name has no parent, so the unique_ptr owns it and reset() destroys it
        // before the next pages are built.
        std::unique_ptr<QWidget> kayitli(SayfaKayitlari::yap("AyarV604Page"));
        QVERIFY(qobject_cast<AyarV604Page *>(kayitli.get()));
        kayitli.reset();
        AyarSistemPage sistem;
        QVERIFY(sistem.findChild<AyarV604Page *>());

        AyarV604Page sayfa;
        QTRY_VERIFY(sayfa.state().belgeYuklu());
        sayfa.onItemTapped(3);
        QPointer<AyarKatalogaUrunAtamasiPage> ilk = sayfa.findChild<AyarKatalogaUrunAtamasiPage *>();
        QVERIFY(ilk);
        // A redraw of the state keeps the showcases page.
        sayfa.ciz();
        // The same pointer after the redraw means that the page and whatever was entered on it are
        // kept.
        QCOMPARE(sayfa.findChild<AyarKatalogaUrunAtamasiPage *>(), ilk.data());
        sayfa.onItemTapped(1);
        // Leaving the tab destroys the showcases page. The check waits because a widget may be
        // deleted only when the event loop runs.
        QTRY_VERIFY(!ilk);
        QVERIFY(sayfa.findChild<QWidget *>("sliderlar"));
        sayfa.onItemTapped(3);
        QVERIFY(sayfa.findChild<AyarKatalogaUrunAtamasiPage *>());
    }

    // The page goes while its document is on the way: nothing is drawn on it afterwards.
    void sayfaBeklerkenKapanir()
    {
        // Made on the heap, because it has to be deleted in the middle of the test while a request
        // is open.
        auto *sayfa = new AyarV604Page;
        QPointer<AyarV604Page> p(sayfa);
        // Slows a request by 300 ms, so the page is deleted well before the answer arrives.
        servis().yavasGecikmeMs = 300;
        servis().arizaEkle(FakeService::Ariza::Yavas);
        // The extra owner keeps the state alive after the page is gone; the open call goes on
        // working with it.
        std::shared_ptr<S> st = sayfa->state().shared_from_this();
        auto gorev = st->ayarGetirMetod(QString("A"));
        delete sayfa;
        // Lets the call run to its end without the page; drawing on the deleted page would show up
        // here.
        bekle(std::move(gorev));
        QVERIFY(!p);
        // The slider request shows that the load continued after the document. The count may be
        // higher, since the page also starts a load of its own.
        QCOMPARE(istekler(sliderlar).size() >= 1, true);
    }
};

KAV_TEST(AyarV604Test)
#include "tst_AyarV604Test.moc"
