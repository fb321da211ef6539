#include "BllViewStokKarti.h"

#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QHash>

namespace {
bool ayarAcik(const QString &ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(ad);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

bool haritaDegeri(const QVariantMap &m, const QString &anahtar, bool yoksa)
{
    const QVariant v = m.value(anahtar);
    return v.isValid() && !v.isNull() ? v.toBool() : yoksa;
}
} // namespace

AramaParametreMenusu::AramaParametreMenusu(QVariantMap *parametreler, std::function<void()> degisti, int trCode)
    : m_parametreler(parametreler), m_degisti(std::move(degisti))
{
    m_girdiler = {{QStringLiteral("ADI"), QStringLiteral("urun_adi")},
                  {QStringLiteral("KODU"), QStringLiteral("urun_kodu")},
                  {QStringLiteral("BARKOD"), QStringLiteral("urun_barkodu")},
                  {QStringLiteral("MIKTAR_KATSAYI"), QStringLiteral("miktar_katsayi")}};
    if (trCode == 1 || trCode == 2 || trCode == 7 || trCode == 8 || trCode == 25)
        m_girdiler.append(AramaSecenegi{QStringLiteral("SERI_VARYANT_ARAMA"),
                           trCode <= 2 ? QStringLiteral("varyant_arama") : QStringLiteral("seri_lot_varyant_arama"),
                           false});
    m_girdiler.append(AramaSecenegi{QStringLiteral("URUN_SECILINCE_ARAMA_TEMIZLENSIN"), QStringLiteral("Arama temizle"), false});
}

bool AramaParametreMenusu::deger(const QString &anahtar) const
{
    // Clearing the search after a choice is on unless switched off; the rest are off.
    const bool yoksa = anahtar == QLatin1String("URUN_SECILINCE_ARAMA_TEMIZLENSIN");
    return m_parametreler ? haritaDegeri(*m_parametreler, anahtar, yoksa) : yoksa;
}

void AramaParametreMenusu::degistir(const QString &anahtar, bool deger)
{
    if (m_parametreler)
        m_parametreler->insert(anahtar, deger);
    if (m_degisti)
        m_degisti();
}

BllViewStokKarti::BllViewStokKarti() : BaseRepository(QStringLiteral("VW_ITEMS")) {}

void BllViewStokKarti::createStokKartiView(bool drop)
{
    if (drop)
        execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ITEMS"));
    // Factors are taken as reals so integer factors do not truncate; a zero divisor
    // gives null, which shows as 0.
    const QString cevrim = QStringLiteral("CAST(SKB.CONVFACT1 AS REAL) / NULLIF(CAST(SKB.CONVFACT2 AS REAL), 0)");
    const QString sql = QStringLiteral(
        "CREATE VIEW IF NOT EXISTS VW_ITEMS AS SELECT "
        "SK.PK_ID AS PK_ID, SK.LOGICALREF AS LOGICALREF, SK.CODE AS CODE, SK.NAME AS NAME, "
        "SK.NAME2 AS NAME2, SK.NAME3 AS NAME3, SK.CYPHCODE AS CYPHCODE, "
        "IFNULL(%1 * SK.KALAN, 0) AS KALAN, IFNULL(%1 * SK.CIKIS, 0) AS CIKIS, "
        "SK.UNITSETREF AS UNITSETREF, SK.VAT AS VAT, SK.CARDTYPE AS CARDTYPE, SK.SPECODE AS SPECODE, "
        "SK.SPECODE2 AS SPECODE2, SK.SPECODE3 AS SPECODE3, SK.SPECODE4 AS SPECODE4, SK.SPECODE5 AS SPECODE5, "
        "SK.STGRPCODE AS STGRPCODE, SK.TRACKTYPE AS TRACKTYPE, SK.PAYMENTREF AS PAYMENTREF, "
        "SK.CANCONFIGURE AS CANCONFIGURE, SK.B2CCODE AS B2CCODE, SK.ADDTAXREF AS ADDTAXREF, "
        "IFNULL(SK.GIRIS, 0) AS GIRIS, 0 AS HIZLI_MIKTAR, "
        "IFNULL(IMG.IMAGE_PATH, 'assets/img/stok-yok.png') AS RESIM, "
        "IFNULL(IMG.IMAGE_URL, 'assets/img/stok-yok.png') AS RESIM_URL, "
        "SKB.LOGICALREF AS ITEMUNIT_LOGICALREF, SKB.UNITLINEREF AS UNITLINEREF, SKB.UNIT_BARCODE AS UNIT_BARCODE, "
        "SKB.WIDTH AS WIDTH, SKB.LENGTH AS LENGTH, SKB.HEIGHT AS HEIGHT, SKB.AREA AS AREA, "
        "SKB.VOLUME_ AS VOLUME_, SKB.WEIGHT AS WEIGHT, SKB.GROSSVOLUME AS GROSSVOLUME, "
        "SKB.GROSSWEIGHT AS GROSSWEIGHT, SKB.CONVFACT1 AS ITEMUNIT_CONVFACT1, SKB.CONVFACT2 AS ITEMUNIT_CONVFACT2, "
        "MBD.CODE AS UNITLINE_CODE, MBD.NAME AS UNITLINE_NAME, MBD.MAINUNIT AS MAINUNIT "
        "FROM M_ITEMS SK "
        "INNER JOIN M_ITEM_UNIT SKB ON SK.LOGICALREF = SKB.ITEMREF "
        "INNER JOIN M_UNITSETL MBD ON SKB.UNITLINEREF = MBD.LOGICALREF "
        "LEFT JOIN M_IMAGE IMG ON IMG.IMAGE_TYPE = 1 AND IMG.SOURCE_REF = SK.LOGICALREF AND IMG.DEFAULT_IMAGE = 1")
                            .arg(cevrim);
    execRawQuery(sql);
}

QString BllViewStokKarti::katlanmisKolon(const QString &kolon)
{
    static const QList<QPair<QString, QString>> degisimler{
        {QStringLiteral("İ"), QStringLiteral("i")}, {QStringLiteral("Ö"), QStringLiteral("ö")},
        {QStringLiteral("Ç"), QStringLiteral("ç")}, {QStringLiteral("I"), QStringLiteral("ı")},
        {QStringLiteral("Ğ"), QStringLiteral("ğ")}, {QStringLiteral("Ü"), QStringLiteral("ü")},
        {QStringLiteral("Ş"), QStringLiteral("ş")}};
    QString s = kolon;
    for (const auto &d : degisimler)
        s = QStringLiteral("replace(%1, '%2', '%3')").arg(s, d.first, d.second);
    return s;
}

QString BllViewStokKarti::iceren(const QString &metin)
{
    QString s = metin;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

QList<QVariantMap> BllViewStokKarti::stokAra(const QString &aranan, const QString &kosul,
                                             const QVariantList &kosulDegerleri, int trCode,
                                             const std::optional<QVariantMap> &aramaParametreleri, bool iade) const
{
    const QString katli = Ortak::trLowerCase(aranan);
    const QString benzer = QStringLiteral(" LIKE ? ESCAPE '\\'");
    QStringList parcalar;
    QVariantList degerler;
    if (aramaParametreleri) {
        const QVariantMap &p = *aramaParametreleri;
        if (haritaDegeri(p, QStringLiteral("ADI"), false)) {
            parcalar << katlanmisKolon(QStringLiteral("NAME")) + benzer;
            degerler << iceren(katli);
        }
        if (haritaDegeri(p, QStringLiteral("BARKOD"), false)) {
            parcalar << QStringLiteral("UNIT_BARCODE") + benzer;
            degerler << iceren(aranan);
        }
        if (haritaDegeri(p, QStringLiteral("KODU"), false)) {
            parcalar << katlanmisKolon(QStringLiteral("CODE")) + benzer;
            degerler << iceren(katli);
        }
    }
    if (parcalar.isEmpty()) {
        parcalar << katlanmisKolon(QStringLiteral("NAME")) + benzer << katlanmisKolon(QStringLiteral("NAME2")) + benzer
                 << katlanmisKolon(QStringLiteral("CODE")) + benzer << QStringLiteral("UNIT_BARCODE") + benzer;
        degerler << iceren(katli) << iceren(katli) << iceren(katli) << iceren(aranan);
    }

    QString ek = kosul;
    const QVariant kendiStok = Yetki()
                                   .kayitliBelge()
                                   .value(QStringLiteral("YETKI_ROOT"))
                                   .toMap()
                                   .value(QStringLiteral("MALZEME_YETKI"))
                                   .toMap()
                                   .value(QStringLiteral("SADECE_KENDI_STOKLARINI_GOREBILSIN"));
    if (kendiStok.isValid() && !kendiStok.isNull() && kendiStok.toDouble() == 1 && trCode > 1 && !iade)
        ek += QStringLiteral(" AND (CIKIS > 0 OR CARDTYPE == 3) ");
    if (ayarAcik(QStringLiteral("SADECE_ANA_BIRIM_GELSIN")))
        ek += QStringLiteral(" AND MAINUNIT==1 ");

    degerler += kosulDegerleri;
    return getAllWithSpecificQuery(QLatin1Char('(') + parcalar.join(QStringLiteral(" OR ")) + QLatin1Char(')') + ek
                                       + QStringLiteral(" ORDER BY CODE"),
                                   degerler);
}

std::optional<AramaParametreMenusu> BllViewStokKarti::aramaParametre(QVariantMap *parametreler,
                                                                     std::function<void()> degisti, int trCode) const
{
    if (ayarAcik(QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA")))
        return std::nullopt;
    return AramaParametreMenusu(parametreler, std::move(degisti), trCode);
}

QList<QVariantMap> BllViewStokKarti::groupItems(const QList<QVariantMap> &satirlar)
{
    QList<QVariantMap> sonuc;
    QHash<QString, int> yer;
    for (const QVariantMap &s : satirlar) {
        const QString ref = s.value(QStringLiteral("LOGICALREF")).toString();
        auto it = yer.find(ref);
        if (it == yer.end()) {
            yer.insert(ref, sonuc.size());
            sonuc.append({{QStringLiteral("LOGICALREF"), ref},
                          {QStringLiteral("SECILI"), false},
                          {QStringLiteral("NAME"), s.value(QStringLiteral("NAME"))},
                          {QStringLiteral("CODE"), s.value(QStringLiteral("CODE"))},
                          {QStringLiteral("DETAYLAR"), QVariantList{s}}});
        } else {
            QVariantMap &g = sonuc[*it];
            QVariantList d = g.value(QStringLiteral("DETAYLAR")).toList();
            d.append(s);
            g.insert(QStringLiteral("DETAYLAR"), d);
        }
    }
    return sonuc;
}
