/*
 * Drives the material slip list page against a fake service that answers with two fixed rows and
 * logs the requests. Opening the page sends the first request by itself, so the page tests wait
 * for that request or its rows, then act and check what was sent or shown. The reply and the
 * permission must be in place before a page is built, which is why init sets both. Pages that a
 * click would open are replaced by a recorder set through SayfaKayitlari::acici.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwSearchBar.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriListesiPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString listeYolu = QStringLiteral("/api/Belge/LogoStokFisListesi");

// Code 11 is among the types the page asks for and 8 is not. The service returns both as given, so
// these rows say nothing about filtering.
QVariantList fisler()
{
    return { QVariantMap { { "LOGICALREF", 1 }, { "FICHENO", "F-1" }, { "TRCODE", 11 }, { "NETTOTAL", 12.5 },
                 { "DATE_", "2024-05-17T00:00:00" } },
        QVariantMap { { "LOGICALREF", 2 }, { "FICHENO", "F-2" }, { "TRCODE", 8 }, { "NETTOTAL", 3.0 },
            { "DATE_", "2024-05-18T00:00:00" } } };
}

// Has to run before the page is built. An invalid QVariant leaves the key in the map without a
// value, which is the "missing" case of yeniFisButonu.
void uretimYetkisi(const QVariant &olusturabilir)
{
    KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
            QVariantMap { { "URETIM_YETKI", QVariantMap { { "MALZEME_FISI_OLUSTURABILSIN", olusturabilir } } } } } })));
}

// Unreadable text gives an invalid QDateTime, so the caller's comparison fails instead of an empty
// result being dereferenced.
QDateTime zaman(const QString &metin)
{
    const auto k = KavTarih::oku(metin);
    return k ? k->zaman : QDateTime();
}

} // namespace

class DigerMalzemeFisleriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BelgeGirisOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->servis->isteklerYolu(listeYolu); }

private Q_SLOTS:
    // Runs once, before the first init(). Column titles and type names are compared as Turkish
    // text and need the language file.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_o->servis->sonucVer(listeYolu, 1, fisler());
        uretimYetkisi(1);
    }
    void cleanup() { m_o.reset(); }

    void acilistaIkiTarihDeAnindir()
    {
        // The page's time must lie between the two readings around its constructor, so it is fixed
        // there and not when the request goes out later. The extra millisecond on each side
        // absorbs rounding on the way through text.
        const QDateTime once = QDateTime::currentDateTime().addMSecs(-1);
        DigerMalzemeFisleriListesiPage sayfa;
        const QDateTime sonra = QDateTime::currentDateTime().addMSecs(1);
        QTRY_COMPARE(istekler().size(), 1);
        const auto form = istekler().first().form;
        QCOMPARE(form.value("tarih1"), form.value("tarih2"));
        const QDateTime t = zaman(form.value("tarih1"));
        QVERIFY2(t >= once && t <= sonra, qPrintable(form.value("tarih1")));
        QCOMPARE(form.value("trCodeArray"), QStringLiteral("[11,12,13,14,25,50,51]"));
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
    }

    void aramaVeTarihlerFiltreyiBekler()
    {
        DigerMalzemeFisleriListesiPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        QLineEdit *alan = sayfa.arama()->alan();
        QTest::keyClicks(alan, "fire");
        QTest::keyClick(alan, Qt::Key_Return);
        auto *bas = sayfa.filtreCekmecesi()->findChild<KwDateTime *>("baslangicTarihi");
        auto *bit = sayfa.filtreCekmecesi()->findChild<KwDateTime *>("bitisTarihi");
        QVERIFY(bas && bit);
        bas->setValue(QStringLiteral("01.05.2024"));
        bit->setValue(QStringLiteral("31.05.2024"));
        // The count is already 1, so QTRY_COMPARE would pass at once. A fixed wait gives an
        // unwanted request time to show up.
        QTest::qWait(50);
        QCOMPARE(istekler().size(), 1);

        auto *filtre = sayfa.filtreCekmecesi()->findChild<QPushButton *>("filtreUygula");
        QVERIFY(filtre);
        filtre->click();
        QTRY_COMPARE(istekler().size(), 2);
        const auto form = istekler().last().form;
        QCOMPARE(form.value("aranan"), QStringLiteral("fire"));
        QCOMPARE(zaman(form.value("tarih1")), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        // The end date goes out as midnight at the start of 31 May, not as the end of that day.
        QCOMPARE(zaman(form.value("tarih2")), QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
    }

    void basarisizCevapTabloyuBosaltir()
    {
        DigerMalzemeFisleriListesiPage sayfa;
        // The rows must be there first; otherwise the last check would pass without proving that
        // the failed reply cleared them.
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        m_o->servis->sonucVer(listeYolu, 99, QVariant(), QStringLiteral("hata"));
        bekle(sayfa.state().logoStokFisListesiMetod());
        QVERIFY(sayfa.tablo()->dataSource().isEmpty());
    }

    void turAdi_data()
    {
        QTest::addColumn<QVariant>("trCode");
        QTest::addColumn<QString>("ad");
        QTest::newRow("scrap") << QVariant(11) << "Fire Fişi";
        QTest::newRow("warehouse") << QVariant(25) << "Ambar Fişi";
        // A code that arrives as the double 51.0 must match like an integer. Code 8 and a missing
        // code both give an empty label.
        QTest::newRow("count shortage") << QVariant(51.0) << "Sayım Eksiği Fişi";
        QTest::newRow("sales dispatch") << QVariant(8) << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void turAdi()
    {
        QFETCH(QVariant, trCode);
        QFETCH(QString, ad);
        const KwCells sutunlar = DigerMalzemeFisleriListesiPageState::sutunlar();
        const KwCellPtr tur = sutunlar.last();
        QCOMPARE(tur->header, QStringLiteral("Tür"));
        std::unique_ptr<QWidget> hucre(tur->cellBuilder({ { "TRCODE", trCode } }));
        auto *etiket = qobject_cast<QLabel *>(hucre.get());
        QVERIFY(etiket);
        QCOMPARE(etiket->text(), ad);
    }

    void yeniFisButonu_data()
    {
        QTest::addColumn<QVariant>("yetki");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("allowed") << QVariant(1) << true;
        QTest::newRow("denied") << QVariant(0) << false;
        QTest::newRow("missing") << QVariant() << false;
    }
    void yeniFisButonu()
    {
        QFETCH(QVariant, yetki);
        QFETCH(bool, gorunur);
        uretimYetkisi(yetki);
        QStringList acilanlar;
        // Notes the page name and finishes at once with an empty result, as if the user came
        // straight back. It holds acilanlar by reference, so the list is declared before the page
        // and outlives it.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << s;
            co_return QVariant();
        };
        DigerMalzemeFisleriListesiPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        auto *ekle = sayfa.findChild<QToolButton *>("ekleButonu");
        QCOMPARE(ekle != nullptr, gorunur);
        // Without the permission the button does not exist, so there is nothing left to click.
        if (!ekle)
            return;
        ekle->click();
        QTRY_COMPARE(acilanlar, QStringList { "DigerMalzemeFisleriPage" });
        QTest::qWait(50);
        QCOMPARE(istekler().size(), 1); // the list is not fetched on return
    }

    void satirDetayiAcar()
    {
        QList<QPair<QString, QVariantMap>> acilanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << qMakePair(s, a);
            co_return QVariant();
        };
        DigerMalzemeFisleriListesiPage sayfa;
        sayfa.resize(900, 600);
        sayfa.show();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        // Index 1 is the second row, F-2. Its TRCODE is 8, yet the detail page is given belgeTuru
        // 0, with the row itself in satir.
        sayfa.tablo()->hucreyeDokunuldu(1, 1);
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(acilanlar.first().first, QStringLiteral("BelgeDetayOnlinePage"));
        const QVariantMap a = acilanlar.first().second;
        QCOMPARE(a.value("belgeTuru").toInt(), 0);
        QCOMPARE(a.value("satir").toMap().value("FICHENO").toString(), QStringLiteral("F-2"));
        QCOMPARE(a.value("onayModu").toBool(), false);
        QCOMPARE(a.value("teslimModu").toBool(), false);
    }
};

KAV_TEST(DigerMalzemeFisleriTest)
#include "tst_DigerMalzemeFisleriTest.moc"
