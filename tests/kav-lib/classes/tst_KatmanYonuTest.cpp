#include "KavTestRegistry.h"

#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QTest>
#include "TestYollari.h"

// The house rules of the source tree that no compiler checks. The layers include only
// downwards: pages -> ui -> business -> models -> classes -> platform. A header from a layer
// above, included from below, makes the lower layer depend on it. The few files allowed
// otherwise are the exceptions that docs/ARCHITECTURE.md names with their reasons.
class KatmanYonuTest : public QObject
{
    Q_OBJECT

    static QString kok() { return TestYollari::kaynak(QStringLiteral("/src/")); }

    static QStringList dosyalar(const QString &klasor)
    {
        QStringList l;
        QDirIterator it(kok() + klasor, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }

    static QString goreli(const QString &yol) { return QDir(kok()).relativeFilePath(yol); }

    static QSet<QString> basliklar(const QStringList &klasorler)
    {
        QSet<QString> s;
        for (const QString &k : klasorler)
            for (const QString &d : dosyalar(k))
                if (d.endsWith(QLatin1String(".h")))
                    s.insert(QFileInfo(d).fileName());
        return s;
    }

    static QString oku(const QString &yol)
    {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("%s okunamadı", qPrintable(yol));
        return QString::fromUtf8(f.readAll());
    }


    // The block that opens at or after `i`, braces and all; empty when none opens within
    // `en` characters.
    static QString blok(const QString &metin, qsizetype i, qsizetype en = -1)
    {
        const qsizetype bas = metin.indexOf(QLatin1Char('{'), i);
        if (bas < 0 || (en >= 0 && bas - i > en))
            return {};
        int derinlik = 0;
        for (qsizetype j = bas; j < metin.size(); ++j) {
            if (metin.at(j) == QLatin1Char('{'))
                ++derinlik;
            else if (metin.at(j) == QLatin1Char('}') && --derinlik == 0)
                return metin.mid(bas, j - bas + 1);
        }
        return metin.mid(bas);
    }

    // The pages that read a typed number themselves instead of taking the kit's number
    // field's value: a text field's edit handler that turns its text into a number, or the
    // function it hands the text to that does. Each "file function" (or "file" for the
    // handler itself).
    static QStringList sayiyiKendiOkuyanlar()
    {
        static const QRegularExpression cevirme(QStringLiteral(
            R"(inputFormatMoney\(|sayiGirdisi\(|calculateFormatMoney\(|hesapGirdisi\(|\.to(?:Double|Int|LongLong|UInt|Float)\()"));
        static const QRegularExpression duzenleme(QStringLiteral(
            R"(textEdited|textChanged|\bonChanged\s*=|\bonChange\s*=|\bonSubmit\s*=|\bbitti\s*=|returnPressed|editingFinished)"));
        static const QRegularExpression metinParametresi(QStringLiteral(R"(\(\s*(?:const\s+)?QString\s*&?\s*(\w+)\s*\))"));
        static const QRegularExpression cagri(QStringLiteral(R"((?:->|\.)(\w+)\(([^;]*?)\)\s*;)"));
        static const QRegularExpression tanim(QStringLiteral(R"(\b\w+::(\w+)\(([^)]*)\)\s*(?:const\s*)?\{)"));
        static const QRegularExpression metinAdi(QStringLiteral(R"(QString\s*&?\s*(\w+))"));
        QHash<QString, QString> metinler;
        for (const QString &d : dosyalar(QStringLiteral("pages")))
            if (d.endsWith(QLatin1String(".cpp")))
                metinler.insert(goreli(d), oku(d));
        QStringList bulunan;
        // functions handed an edited text, by name
        QSet<QString> verilenler;
        for (auto it = metinler.cbegin(); it != metinler.cend(); ++it) {
            auto m = duzenleme.globalMatch(it.value());
            while (m.hasNext()) {
                const auto e = m.next();
                const QString govde = blok(it.value(), e.capturedEnd(), 200);
                if (govde.isEmpty())
                    continue;
                if (govde.contains(cevirme))
                    bulunan << it.key();
                const qsizetype bas = it.value().indexOf(QLatin1Char('{'), e.capturedEnd());
                const auto p = metinParametresi.match(it.value().mid(e.capturedEnd(), bas - e.capturedEnd()));
                if (!p.hasMatch())
                    continue;
                const QRegularExpression ad(QStringLiteral("\\b%1\\b").arg(p.captured(1)));
                auto c = cagri.globalMatch(govde);
                while (c.hasNext()) {
                    const auto k = c.next();
                    if (k.captured(2).contains(ad))
                        verilenler.insert(k.captured(1));
                }
            }
        }
        // a handler handed to a page's own field helper together with a number keyboard: a
        // lambda taking the field's text
        static const QRegularExpression metinAlan(
            QStringLiteral(R"(\[[^\]]*\]\s*\(\s*(?:const\s+)?QString\s*&?\s*(\w+)\s*\)\s*(?:mutable\s*)?\{)"));
        static const QRegularExpression sayiKlavyesi(QStringLiteral(R"(^\s*\)?\s*,\s*KwKlavye::(?:sayi|ondalikSayi)\b)"));
        for (auto it = metinler.cbegin(); it != metinler.cend(); ++it) {
            auto m = metinAlan.globalMatch(it.value());
            while (m.hasNext()) {
                const auto e = m.next();
                const QString govde = blok(it.value(), e.capturedEnd() - 1);
                const qsizetype son = e.capturedEnd() - 1 + govde.size();
                if (!it.value().mid(son, 80).contains(sayiKlavyesi))
                    continue;
                const QRegularExpression ad(QStringLiteral("\\b%1\\b").arg(e.captured(1)));
                auto c = cagri.globalMatch(govde);
                while (c.hasNext()) {
                    const auto k = c.next();
                    if (k.captured(2).contains(ad))
                        verilenler.insert(k.captured(1));
                }
            }
        }
        for (auto it = metinler.cbegin(); it != metinler.cend(); ++it) {
            auto m = tanim.globalMatch(it.value());
            while (m.hasNext()) {
                const auto t = m.next();
                if (!verilenler.contains(t.captured(1)))
                    continue;
                const QString govde = blok(it.value(), t.capturedEnd() - 1);
                auto a = metinAdi.globalMatch(t.captured(2));
                while (a.hasNext()) {
                    const QString n = a.next().captured(1);
                    const QRegularExpression okuma(QStringLiteral(
                        R"((?:inputFormatMoney|sayiGirdisi|calculateFormatMoney|hesapGirdisi)\(\s*%1\b|\b%1(?:\.trimmed\(\))?\.to(?:Double|Int|LongLong|UInt)\()")
                                                        .arg(n));
                    if (govde.contains(okuma)) {
                        bulunan << it.key() + QLatin1Char(' ') + t.captured(1);
                        break;
                    }
                }
            }
        }
        bulunan.removeDuplicates();
        bulunan.sort();
        return bulunan;
    }

    // The statements of a source text, comments left out: each as written and with its
    // string literals emptied, and the line it starts on. A statement ends at a semicolon or
    // at a brace that ends its line.
    struct Deyim
    {
        int satir;
        QString tam;
        QString kod;
    };
    static QList<Deyim> deyimler(const QString &t)
    {
        QList<Deyim> l;
        Deyim d { 1, {}, {} };
        int satir = 1;
        const auto bitir = [&] {
            l << d;
            d = Deyim { satir, {}, {} };
        };
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = t.at(i);
            if (t.mid(i, 2) == QLatin1String("//")) {
                while (i < n && t.at(i) != QLatin1Char('\n'))
                    ++i;
                continue;
            }
            if (t.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype son = t.indexOf(QLatin1String("*/"), i + 2);
                const qsizetype j = son < 0 ? n : son + 2;
                satir += int(t.mid(i, j - i).count(QLatin1Char('\n')));
                i = j;
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                qsizetype j = i + 1;
                while (j < n && t.at(j) != c)
                    j += t.at(j) == QLatin1Char('\\') ? 2 : 1;
                d.tam += t.mid(i, j - i + 1);
                d.kod += QString(2, c);
                i = j + 1;
                continue;
            }
            d.tam += c;
            d.kod += c;
            if (c == QLatin1Char('\n'))
                ++satir;
            ++i;
            if (c == QLatin1Char(';')) {
                bitir();
            } else if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
                qsizetype k = i;
                while (k < n && (t.at(k) == QLatin1Char(' ') || t.at(k) == QLatin1Char('\t')))
                    ++k;
                if (k >= n || t.at(k) == QLatin1Char('\n'))
                    bitir();
            }
        }
        l << d;
        return l;
    }

private Q_SLOTS:
    void altKatmanUstuGormez_data()
    {
        QTest::addColumn<QString>("katman");
        QTest::addColumn<QStringList>("ustler");
        // Paths under src/ that the scan skips, each documented in ARCHITECTURE.md.
        QTest::addColumn<QStringList>("istisnalar");
        const QString pages = QStringLiteral("pages");
        const QString ui = QStringLiteral("kav-lib/ui");
        const QString business = QStringLiteral("kav-lib/business");
        const QString models = QStringLiteral("kav-lib/models");
        const QString classes = QStringLiteral("kav-lib/classes");
        // All of kav-lib: ui, and the screen-side platform parts built with it, too.
        QTest::newRow("kav-lib") << "kav-lib" << QStringList { pages } << QStringList {};
        QTest::newRow("business") << business << QStringList { ui, pages } << QStringList {};
        QTest::newRow("models") << models << QStringList { business, ui, pages } << QStringList {};
        QTest::newRow("classes") << classes << QStringList { models, business, ui, pages }
                                 << QStringList { QStringLiteral("kav-lib/classes/KavTablolar.cpp") };
        QTest::newRow("platform") << "kav-lib/platform" << QStringList { classes, models, business, ui, pages }
                                  << QStringList { QStringLiteral("kav-lib/platform/ekran/") };
    }
    void altKatmanUstuGormez()
    {
        QFETCH(QString, katman);
        QFETCH(QStringList, ustler);
        QFETCH(QStringList, istisnalar);
        const QSet<QString> yasak = basliklar(ustler);
        QVERIFY(!yasak.isEmpty());
        const QString mimari = oku(TestYollari::kaynak(QStringLiteral("/docs/ARCHITECTURE.md")));
        for (const QString &i : istisnalar) // named as the document names it, under kav-lib
            QVERIFY2(mimari.contains(i.section(QLatin1Char('/'), 1)), qPrintable(i + QStringLiteral(" is not documented")));
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
            QRegularExpression::MultilineOption);
        QStringList ihlaller;
        const QStringList l = dosyalar(katman);
        QVERIFY(!l.isEmpty());
        for (const QString &d : l) {
            const QString yol = goreli(d);
            if (std::any_of(istisnalar.begin(), istisnalar.end(), [&](const QString &i) { return yol.startsWith(i); }))
                continue;
            const QString metin = oku(d);
            for (auto it = include.globalMatch(metin); it.hasNext();) {
                const QString baslik = QFileInfo(it.next().captured(1)).fileName();
                if (yasak.contains(baslik))
                    ihlaller << yol + QStringLiteral(" -> ") + baslik;
            }
        }
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    // Which lines of M_ORDER_LINE are whose is known in one place, BekleyenSatirlar: outside
    // it no code chooses lines by a pending id (negative: a saved header's PK_ID never is)
    // nor moves lines from one id to another. A condition on ORDFICHEREF (in SQL, or a
    // condition map keyed by it) is a pending one when it compares with a negative number or
    // when its statement, or the one before or after it where its values are gathered, holds
    // a negative literal argument or a name the pending ids go by. A saved header's lines by
    // its PK_ID stay where they are read.
    void bekleyenSatirlarDepodanSecilir()
    {
        static const QRegularExpression kosul(QStringLiteral(
            "\\bORDFICHEREF\\s*(?:=|<|>|\\bin\\b|\\bis\\b)|\\{\\s*(?:QStringLiteral|L|QLatin1String)\\(\"ORDFICHEREF\"\\)\\s*,"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression sqlBekleyen(QStringLiteral("\\bORDFICHEREF\\s*(?:<|(?:=|>=?)\\s*-\\s*\\d)"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression bekleyenAdi(QStringLiteral(
            "(?:[({,]|<<)\\s*-\\s*\\d+\\s*[)},;]|\\w*[bB]ekleyen\\w*|\\bsiparisI[dD]\\b|\\bgetSiparisId\\b|\\bbelgeRef\\b|\\w*[kK]imli[kg]\\w*|\\btransferId\\b"));
        static const QRegularExpression yonelt(QStringLiteral("\\bset\\b(?:(?!\\bwhere\\b)[^;\"])*\\bORDFICHEREF\\s*="),
            QRegularExpression::CaseInsensitiveOption);
        QStringList ihlaller;
        for (const QString &d : dosyalar(QString())) {
            const QString yol = goreli(d);
            if (yol.startsWith(QLatin1String("kav-lib/classes/BekleyenSatirlar.")))
                continue;
            const QString metin = oku(d);
            if (!metin.contains(QLatin1String("ORDFICHEREF")))
                continue;
            const QList<Deyim> l = deyimler(metin);
            for (qsizetype i = 0; i < l.size(); ++i) {
                const Deyim &y = l.at(i);
                const QString komsu = (i > 0 ? l.at(i - 1).kod : QString()) + QStringLiteral(" ; ")
                    + (i + 1 < l.size() ? l.at(i + 1).kod : QString());
                const bool bekleyen = y.tam.contains(kosul)
                    && (y.tam.contains(sqlBekleyen) || y.kod.contains(bekleyenAdi) || komsu.contains(bekleyenAdi));
                if (bekleyen || y.tam.contains(yonelt))
                    ihlaller << yol + QLatin1Char(':') + QString::number(y.satir);
            }
        }
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    // A date on screen has one form (Ortak::tarihGoster / tarihDeseni): a page with its own
    // pattern shows 17/12/2026 beside its neighbour's 17.12.2026.
    void tarihTekBicimde()
    {
        static const QRegularExpression kendiDeseni(QStringLiteral("\"dd[/-]MM"));
        // the service's grid format names; a visit's stored title; the printed statement's layout
        static const QStringList istisnalar { QStringLiteral("kav-lib/ui/CellFormat.cpp"),
            QStringLiteral("pages/rota/RotaBack.cpp"),
            QStringLiteral("pages/musteri/musteri_raporlar/musteri_extre/MusteriExtrePageState.cpp") };
        QStringList ihlaller;
        for (const QString &alan : { QStringLiteral("pages"), QStringLiteral("kav-lib/ui") })
            for (const QString &d : dosyalar(alan))
                if (oku(d).contains(kendiDeseni) && !istisnalar.contains(goreli(d)))
                    ihlaller << goreli(d);
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    // A file past the limit holds more than one concern: split it before it grows further.
    void dosyalarKisaKalir()
    {
        constexpr int sinir = 900;
        QStringList uzunlar;
        QDirIterator it(kok(), QDir::Files, QDirIterator::Subdirectories);
        int sayi = 0;
        while (it.hasNext()) {
            const QString d = it.next();
            ++sayi;
            const qsizetype satir = oku(d).count(QLatin1Char('\n'));
            if (satir > sinir)
                uzunlar << goreli(d) + QLatin1Char(' ') + QString::number(satir);
        }
        QVERIFY(sayi > 100);
        QVERIFY2(uzunlar.isEmpty(), qPrintable(uzunlar.join(QStringLiteral(", "))));
    }

    // One title bar (KwAppBar) and one list frame: a page builds neither by hand.
    void sayfaBaslikCubugunuKendiKurmaz()
    {
        // The names of the bar's parts: a page's own widget under one of them is a hand-made bar.
        static const QRegularExpression elYapimi(QStringLiteral(
            "\\bKwSayfaBasligi\\b|\\bsetObjectName\\s*\\(\\s*(?:QStringLiteral|L|QLatin1String)\\(\"geriButonu\"\\)"));
        QStringList ihlaller;
        for (const QString &d : dosyalar(QStringLiteral("pages")))
            if (oku(d).contains(elYapimi))
                ihlaller << goreli(d);
        QVERIFY2(ihlaller.isEmpty(), qPrintable(ihlaller.join(QStringLiteral(", "))));
    }

    void listeSayfalariCerceveyeKurulur_data()
    {
        QTest::addColumn<QString>("dosya");
        for (const char *d : { "yonetim/rota_duzenle/RotaDuzenlePage.cpp", "yonetim/doviz_yonetimi/DovizYonetimiPage.cpp",
                 "belge_islemleri/perakende/torba_cari/TorbaCariListesiPage.cpp", "ayarlar/ErrorLogScreen.cpp",
                 "stok/StokKategorilerPage.cpp", "stok/StokAgirliklariPage.cpp", "stok/StokDepoDurumPage.cpp" })
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void listeSayfalariCerceveyeKurulur()
    {
        QFETCH(QString, dosya);
        const QString metin = oku(kok() + QStringLiteral("pages/") + dosya);
        QVERIFY(metin.contains(QStringLiteral("new KwListeCercevesi(")));
        // The frame gives the bar and the search bar: neither by hand.
        QVERIFY(!metin.contains(QStringLiteral("new KwAppBar(")));
        QVERIFY(!metin.contains(QStringLiteral("new KwSearchBar(")));
    }

    // A typed number is read by the kit's number field (KwSayiAlani): it refuses junk and
    // keeps the last good value. A page reading the text itself reads junk as 0.
    void sayiAlaniKittenGelir()
    {
        const QStringList bulunan = sayiyiKendiOkuyanlar();
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QStringLiteral(", "))));
    }

    // With SIFRELEME_KULLAN the user and salesman tables hold cipher text: a page lists
    // them through BllKullanici::okunurKullanicilar or BllSlsman::okunurSatisElemanlari.
    void adlarOkunurListedenGelir()
    {
        static const QRegularExpression hamOkuma(QStringLiteral(
            R"((?:BllKullanici\(\)|BllSlsman\(\)|kullanici\(\)|\bm_kullanici|\bm_slsman)\.getAll\()"));
        // Not yet moved, or a lookup that shows no name: each goes when it is moved.
        static const QStringList henuzTasinmayanlar { QStringLiteral("pages/raporlar/CariBorcAlacakRaporlariPageState.cpp"),
            QStringLiteral("pages/uygulama/Baslangic.cpp") };
        QStringList yeni;
        for (const QString &d : dosyalar(QStringLiteral("pages")))
            if (oku(d).contains(hamOkuma) && !henuzTasinmayanlar.contains(goreli(d)))
                yeni << goreli(d);
        QVERIFY2(yeni.isEmpty(), qPrintable(yeni.join(QStringLiteral(", "))));
    }

    // The pages moved onto the kit stay on it: the number field, the newest-answer load and
    // plain labels for the service's texts.
    void kitteKalir_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("gereken");
        const QString sayi = QStringLiteral("new KwSayiAlani(");
        const QString sira = QStringLiteral("m_yuklemeler.enYeni(");
        const QString etiket = QStringLiteral("KwListeParcalari::etiket(");
        const std::pair<const char *, const QString *> l[] = { { "market/SayimPage.cpp", &sayi },
            { "sevk_dagitim/DagitimYonetimPage.cpp", &sayi },
            { "yonetim/sozlesmeler/SozlesmeDetayYonetimPage.cpp", &sayi },
            { "yonetim/sozlesmeler/SozlesmeYonetimPage.cpp", &sayi },
            { "uretim/uretim_satistan/UretimSatistanPage.cpp", &sayi }, { "uretim/toplu_uretim/TopluUretimPage.cpp", &sayi },
            { "orvia/TupMuayeneParametrePage.cpp", &sayi }, { "orvia/TopluTupKimlikKartiOlusturPage.cpp", &sayi },
            { "uretim/uretim_parametre/UretimParametrePage.cpp", &sayi },
            { "yonetim/personel_yetki/PersonelYetkiPage.cpp", &sayi },
            { "depo/DepoTransferiPageStateGecmis.cpp", &sira },
            { "orvia/BarkodYazdirPage.cpp", &sayi }, { "orvia/TupGazKullanimPage.cpp", &sayi },
            { "orvia/DolumRampalariPage.cpp", &sayi },
            { "musteri/musteri_son_islemler/MusteriSonIslemlerPage.cpp", &sayi },
            { "musteri/musteri_liste/MusteriListePage.cpp", &sayi }, { "market/FiyatKontrolPage.cpp", &sayi },
            { "stok/StokEkleGuncellePage.cpp", &sayi }, { "stok/StokEkleGuncelleFiyatPage.cpp", &sayi },
            { "stok/StokListePage.cpp", &sayi }, { "stok/HizliStokYonetimPage.cpp", &sayi },
            { "musteri/musteri_tahsilat_odeme/MusteriTahsilatOdemePage.cpp", &sayi },
            { "belge_islemleri/seri_lot/SeriLotListePage.cpp", &sayi },
            { "belge_islemleri/seri_lot/SeriLotTanimlamalariPage.cpp", &sayi },
            { "belge_islemleri/bulunan_seri_lot_varyant_listesi/BulunanSeriLotVaryantListesiPage.cpp", &sayi },
            { "yonetim/kampanyalar/KampanyaEkleGuncellePage.cpp", &sayi },
            { "raporlar/PlasiyerHedefDetayYonetimPage.cpp", &sayi },
            { "uretim/recete_kalem_detay/UretimReceteKalemDetayPage.cpp", &sayi },
            { "belge_islemleri/talep_fisleri/TalepFisleriSayfalari.cpp", &sayi },
            { "belge_islemleri/perakende/DetayliOdemePage.cpp", &sayi },
            { "belge_islemleri/perakende/PerakendeTeraziMiktarPage.cpp", &sayi },
            { "belge_islemleri/fatura_fis_islemleri/FaturaFisIslemleriPage.cpp", &sayi },
            { "belge_islemleri/fatura_fis_islemleri/GenelIskontoModalPage.cpp", &sayi },
            { "belge_islemleri/fatura_fis_islemleri/SatisOnayPenceresiPage.cpp", &sayi },
            { "belge_islemleri/fatura_fis_kalem_detay/BirimFiyatHesapPage.cpp", &sayi },
            { "belge_islemleri/fatura_fis_kalem_detay/FaturaFisKalemDetayPage.cpp", &sayi },
            { "depo/DepoStokListePageState.cpp", &sira }, { "market/SayilmayanUrunlerPageState.cpp", &sira },
            { "sevk_dagitim/DagitimListePage.cpp", &sira }, { "uretim/uretim_satistan/UretimSatistanPageState.cpp", &sira },
            { "uretim/uretim_raporlari/UretimRaporlariPageState.cpp", &sira },
            { "belge_islemleri/sevk_islemleri/KontrolluSevkListeState.cpp", &sira },
            { "orvia/GazCinsleriPage.cpp", &sira }, { "crm/ZiyaretDetayPage.cpp", &etiket },
            { "kullanici_islemleri/AjandaPage.cpp", &etiket }, { "bildirim/KullaniciDuyurulariPage.cpp", &etiket },
            { "raporlar/GenelDurumRaporu.cpp", &etiket } };
        for (const auto &[d, g] : l)
            QTest::newRow(d) << QString::fromLatin1(d) << *g;
    }
    void kitteKalir()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, gereken);
        const QString metin = oku(kok() + QStringLiteral("pages/") + dosya);
        QVERIFY(metin.contains(gereken));
        // a label of the service's text is the kit's plain one: a bare QLabel holds no text
        static const QRegularExpression yaziliEtiket(QStringLiteral(R"(new QLabel\((?!\)))"));
        if (gereken.contains(QLatin1String("etiket")))
            QVERIFY2(!metin.contains(yaziliEtiket), qPrintable(dosya));
    }

    // In the areas moved onto the kit's failure message a snack bar or an alert never shows
    // the general text alone: it goes through kwIslemHatasi / kwOkumaHatasi / kwKayitHatasi
    // with the service's answer; a failure of the device itself (a local write) names what
    // failed and what was kept in its own text.
    void hataMesajiServisMetniniTasir()
    {
        static const QRegularExpression gosterim(QStringLiteral(R"(\b(?:snackBar|showAlert|uyar|uyari)\s*\()"));
        static const QRegularExpression genel(QStringLiteral(
            R"re("(?:islem_hata|İşlem sırasında bir hata oluştu!?|İşlem Sırasında Bir Hata (?:Oluştu|Meydana Geldi)!)"|islemdeHataOlustu\()re"));
        static const QRegularExpression kitten(QStringLiteral(R"(\bkw(?:Islem|Okuma|Kayit)Hatasi\()"));
        const QStringList alanlar { QStringLiteral("pages/crm"), QStringLiteral("pages/rota"),
            QStringLiteral("pages/bildirim"), QStringLiteral("pages/kurulum"),
            QStringLiteral("pages/belge_islemleri/teklif_fisleri"), QStringLiteral("pages/belge_islemleri/onaylama"),
            QStringLiteral("pages/belge_islemleri/belge_detay_online"), QStringLiteral("pages/belge_islemleri/ortak"),
            QStringLiteral("pages/belge_islemleri/sevk_islemleri"), QStringLiteral("pages/market"),
            QStringLiteral("pages/yonetim/maliyet_turleri"), QStringLiteral("pages/yonetim/personel_yetki"),
            QStringLiteral("pages/yonetim/doviz_yonetimi"), QStringLiteral("pages/yonetim/portal_icerik") };
        QStringList yanlis;
        for (const QString &alan : alanlar) {
            for (const QString &d : dosyalar(alan)) {
                if (!d.endsWith(QLatin1String(".cpp")) || d.contains(QLatin1String("FiyatKontrol")))
                    continue;
                int say = 0;
                // one statement at a time: a call's message may be on its next line
                for (const QString &cumle : oku(d).split(QLatin1Char(';'))) {
                    const bool yalin = cumle.contains(QLatin1String("islemdeHataOlustu("))
                        || (cumle.contains(gosterim) && cumle.contains(genel));
                    if (yalin && !cumle.contains(kitten))
                        ++say;
                }
                if (say > 0)
                    yanlis << goreli(d) + QStringLiteral(": ") + QString::number(say);
            }
        }
        QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(QStringLiteral(", "))));
    }

    // A page may name a shorthand for its icon buttons, but the button is the kit's.
    void ikonButonuKittenGelir()
    {
        static const QRegularExpression tanim(QStringLiteral("QToolButton\\s*\\*\\s*ikonButonu\\s*\\("));
        QStringList kopyalar;
        for (const QString &d : dosyalar(QStringLiteral("pages"))) {
            const QString metin = oku(d);
            if (metin.contains(tanim) && !metin.contains(QStringLiteral("KwListeCercevesi::ikonButonu(")))
                kopyalar << goreli(d);
        }
        QVERIFY2(kopyalar.isEmpty(), qPrintable(kopyalar.join(QStringLiteral(", "))));
    }
};

KAV_TEST(KatmanYonuTest)
#include "tst_KatmanYonuTest.moc"
