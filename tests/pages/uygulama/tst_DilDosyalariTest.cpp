#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "GirisPage.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KavVarlik.h"
#include "KwDialogs.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include "TestYollari.h"

namespace {
QVariantMap dosya(const QString &culture)
{
    const auto metin = KavVarlik::oku("assets/i18n/" + culture + ".json");
    return metin ? KavJson::parse(*metin).toMap() : QVariantMap();
}

// The keys the code asks for by name, with the file that asks: the lookups, the kit's
// text helper and its table, the local helpers of the pages, and the route titles.
QMap<QString, QString> kullanilanAnahtarlar()
{
    static const QList<QRegularExpression> kaliplar {
        QRegularExpression(QStringLiteral("getLangData\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)")),
        QRegularExpression(QStringLiteral("getLangData\\(L\\(\"([^\"]+)\"\\)\\)")),
        QRegularExpression(QStringLiteral("KwDil::metin\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)")),
        QRegularExpression(QStringLiteral("\\b(?:dil|d)\\(\"([^\"]+)\"\\)")),
        QRegularExpression(QStringLiteral("\\bgirdi\\(QStringLiteral\\(\"([^\"]+)\"\\)")),
        QRegularExpression(QStringLiteral("yardimButonu\\(\"([^\"]+)\"")),
    };
    static const QRegularExpression kitTablosu(
        QStringLiteral("\\{ QStringLiteral\\(\"([^\"]+)\"\\), QStringLiteral\\(\"[^\"]*\"\\) \\}"));
    QMap<QString, QString> anahtarlar;
    QDirIterator it(
        TestYollari::kaynak(QStringLiteral("/src")), { "*.cpp", "*.h" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString metin = QString::fromUtf8(f.readAll());
        QList<QRegularExpression> bunlar = kaliplar;
        if (yol.endsWith("/KwDil.cpp"))
            bunlar << kitTablosu;
        for (const QRegularExpression &k : bunlar)
            for (auto m = k.globalMatch(metin); m.hasNext();)
                anahtarlar.insert(m.next().captured(1), QFileInfo(yol).fileName());
    }
    for (const RotaTanimi &r : V806Rotalar::tablo())
        anahtarlar.insert(r.ad.mid(1), QStringLiteral("V806Rotalar.cpp"));
    // the entries of the two search-options menus, for every document kind
    const TupAramaMenusu tup(nullptr);
    for (const AramaSecenegi &g : tup.girdiler())
        anahtarlar.insert(g.baslik, QStringLiteral("BllTupKimlikKarti.cpp"));
    for (int trCode : { -1, 1, 2, 7, 8, 25 }) {
        const AramaParametreMenusu stok(nullptr, {}, trCode);
        for (const AramaSecenegi &g : stok.girdiler())
            anahtarlar.insert(g.baslik, QStringLiteral("BllViewStokKarti.cpp"));
    }
    return anahtarlar;
}

// Texts put straight on a widget, a title bar, a drawer's field, a tab, an alert or a
// message of the document, customer, collection, stock and print screens and of the line
// add: a literal there bypasses the language files, so another language would still show it
// in Turkish. A literal with a Turkish-only letter, or equal to a Turkish value of the files,
// is such a text; so is a table cell of a printed page with a Turkish-only letter.
QStringList dogrudanTurkceMetinler()
{
    static const QRegularExpression kalip(QStringLiteral(
        "(?:\\b(?:setText|setToolTip|setWindowTitle|setPlaceholderText|addRow|addTab|QLabel|QPushButton|"
        "QToolButton|QCheckBox|QRadioButton|QGroupBox|showLoading|bilgi|uyari|uyar|secim|showAlert|"
        "showRadioAlert|snackBar|sekmeEkle)\\s*\\(\\s*|\\b(?:KwAppBar|KwListeCercevesi)\\s*\\(\\s*\\w+\\s*,\\s*|\\btanim\\s*\\(\\s*\\d+\\s*,"
        "\\s*|"
        "\\b(?:snackBar|showAlert)\\s*\\([^;]*?,\\s*|"
        "(?:\\.child|\\.hintText|\\.labelText|\\.title|\\.text)\\s*=\\s*|basliklar\\s*<<\\s*)"
        "(?:QStringLiteral|L|QString::fromUtf8)\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
    // a literal of HTML, its pieces on several lines joined
    static const QRegularExpression html(QStringLiteral("QStringLiteral\\(((?:\\s*\"(?:[^\"\\\\]|\\\\.)*\")+)\\s*\\)"));
    static const QRegularExpression parca(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression hucre(QStringLiteral("<t[hd][ >]"));
    static const QRegularExpression etiket(QStringLiteral("<[^>]*>"));
    static const QRegularExpression turkce(QStringLiteral("[çğıöşüÇĞİÖŞÜ]"));
    static const QRegularExpression harfler(QStringLiteral("[A-Za-z]{2}"));
    QSet<QString> turkceDegerler;
    for (const QVariant &v : dosya("tr"))
        turkceDegerler.insert(v.toString());
    // the maker's name reads the same in every language
    static const QSet<QString> adlar { QStringLiteral("Marlune Yazılım A.Ş."),
        QStringLiteral("<b>Marlune Yazılım A.Ş.</b>") };
    QStringList yollar;
    for (const char *klasor : { "/src/pages/belge_islemleri", "/src/pages/musteri", "/src/pages/stok",
             "/src/pages/anasayfa", "/src/pages/kurulum", "/src/pages/sync", "/src/kav-lib/ui" }) {
        QDirIterator it(TestYollari::kaynak() + QLatin1String(klasor), { "*.cpp", "*.h" }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            yollar << it.next();
    }
    // the repositories and helpers that raise dialogs of their own, and the receipt printer
    for (const char *ad : { "BtYazici*.cpp", "Bll*.cpp" }) {
        QDirIterator it(
            TestYollari::kaynak(QStringLiteral("/src/kav-lib/business")), { QString::fromLatin1(ad) }, QDir::Files);
        while (it.hasNext())
            yollar << it.next();
    }
    for (const char *ad : { "GirisPage.cpp", "GirisBack.cpp" })
        yollar << TestYollari::kaynak(QStringLiteral("/src/pages/kullanici_islemleri/")) + QLatin1String(ad);
    yollar << TestYollari::kaynak(QStringLiteral("/src/kav-lib/classes/Ortak.cpp"))
           << TestYollari::kaynak(QStringLiteral("/src/kav-lib/classes/OrtakNative.cpp"));
    QStringList bulunan;
    for (const QString &yol : std::as_const(yollar)) {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString metin = QString::fromUtf8(f.readAll());
        for (auto m = kalip.globalMatch(metin); m.hasNext();) {
            const QRegularExpressionMatch e = m.next();
            const QString t = e.captured(1);
            if (adlar.contains(t))
                continue;
            if (t.contains(turkce) || (turkceDegerler.contains(t) && t.contains(harfler)))
                bulunan << QFileInfo(yol).fileName() + QLatin1Char(':')
                        + QString::number(metin.left(e.capturedStart()).count(QLatin1Char('\n')) + 1) + QStringLiteral(": ")
                        + t;
        }
        for (auto m = html.globalMatch(metin); m.hasNext();) {
            const QRegularExpressionMatch e = m.next();
            QString t;
            for (auto p = parca.globalMatch(e.captured(1)); p.hasNext();)
                t += p.next().captured(1);
            if (t.contains(hucre) && t.remove(etiket).contains(turkce))
                bulunan << QFileInfo(yol).fileName() + QLatin1Char(':')
                        + QString::number(metin.left(e.capturedStart()).count(QLatin1Char('\n')) + 1) + QStringLiteral(": ")
                        + t;
        }
    }
    return bulunan;
}
} // namespace

class DilDosyalariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only after a function that switched languages: reading the file again after each of
    // the key rows took most of the test's time.
    void cleanup()
    {
        if (Static::yukluCulture() != QLatin1String("tr"))
            Static::dilDosyasiYukle(QStringLiteral("tr"));
    }

    void anahtarTurkceVeIngilizcedeVar_data()
    {
        QTest::addColumn<QString>("anahtar");
        const QMap<QString, QString> anahtarlar = kullanilanAnahtarlar();
        QVERIFY(anahtarlar.size() > 0);
        for (auto it = anahtarlar.constBegin(); it != anahtarlar.constEnd(); ++it)
            QTest::addRow("%s (%s)", qPrintable(it.key()), qPrintable(it.value())) << it.key();
    }
    void anahtarTurkceVeIngilizcedeVar()
    {
        QFETCH(QString, anahtar);
        static const QVariantMap tr = dosya("tr"), en = dosya("en");
        QVERIFY2(tr.contains(anahtar), "missing in tr.json");
        QVERIFY2(en.contains(anahtar), "missing in en.json");
    }

    void ekrandaDogrudanTurkceMetinYok() { QCOMPARE(dogrudanTurkceMetinler(), QStringList()); }

    // The statement's printed template holds placeholders, not texts: its labels come in the
    // chosen language.
    void ekstreSablonundaTurkceMetinYok()
    {
        const auto sablon = KavVarlik::oku("assets/static/tasarim_detayli_extre.html");
        QVERIFY(sablon);
        QString metin = QString::fromUtf8(*sablon);
        metin.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
            QRegularExpression::DotMatchesEverythingOption));
        metin.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        metin.remove(QRegularExpression(QStringLiteral("#[A-Z_]+#")));
        QCOMPARE(metin.simplified(), QString());
    }

    void ilerlemeListesiKulturde()
    {
        QVERIFY(Static::dilDosyasiYukle("en"));
        const QStringList ingilizce = [] {
            QStringList l;
            for (const QVariant &v : dosya("en"))
                l << v.toString();
            return l;
        }();
        KwDialogs d;
        QVERIFY(!d.ilerlemeListesi.isEmpty());
        for (const QVariant &v : d.ilerlemeListesi)
            QVERIFY2(
                ingilizce.contains(v.toMap().value("ADI").toString()), qPrintable(v.toMap().value("ADI").toString()));
    }

    void eksikAnahtarIngilizceyeDuser()
    {
        const QVariantMap de = dosya("de");
        QVERIFY(!de.contains("kurulum_ekrani"));
        QVERIFY(Static::dilDosyasiYukle("de"));
        QCOMPARE(Static::getLangData("kurulum_ekrani"), dosya("en").value("kurulum_ekrani").toString());
        QCOMPARE(Static::getLangData("pazartesi"), de.value("pazartesi").toString());
        QCOMPARE(Static::getLangData("boyle_bir_anahtar_yok"), QString("boyle_bir_anahtar_yok"));
        // English is read at the first missing key: after a switch through English and
        // Turkish, another culture still falls back to it, and Turkish never does.
        QVERIFY(Static::dilDosyasiYukle("en"));
        QVERIFY(Static::dilDosyasiYukle("fr"));
        QVERIFY(!dosya("fr").contains("kurulum_ekrani"));
        QCOMPARE(Static::getLangData("kurulum_ekrani"), dosya("en").value("kurulum_ekrani").toString());
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QCOMPARE(Static::getLangData("kurulum_ekrani"), dosya("tr").value("kurulum_ekrani").toString());
    }

    void qtKendiMetinleriKulturde()
    {
        QVERIFY(Static::dilDosyasiYukle("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("İptal"));
    }

    // A first start in English, then the set-up clearing the store: the login page's box
    // shows the language the texts are in, and choosing another switches them.
    void girisKutusuKullanilanKultur()
    {
        TestOrtami ortam;
        QVERIFY(Static::dilDosyasiYukle(KavLocalStorage().culture("en")));
        KavLocalStorage().clearLocalStorage();
        GirisPage giris;
        auto *kutu = giris.findChild<QComboBox *>("dil");
        QCOMPARE(kutu->currentData().toString(), QString("en"));
        QCOMPARE(giris.findChild<QPushButton *>("girisButonu")->text(), dosya("en").value("giris").toString());
        const int tr = kutu->findData("tr");
        kutu->setCurrentIndex(tr);
        Q_EMIT kutu->activated(tr);
        QTRY_COMPARE(giris.findChild<QPushButton *>("girisButonu")->text(), dosya("tr").value("giris").toString());
        QCOMPARE(giris.findChild<QComboBox *>("dil")->currentData().toString(), QString("tr"));
        QCOMPARE(KavLocalStorage().getCulture(), QString("tr"));
    }
};

KAV_TEST(DilDosyalariTest)
#include "tst_DilDosyalariTest.moc"
