#include "BllViewStokKarti.h"

#include "KavHata.h"
#include "Ortak.h"
#include "Static.h"
#include "TrKatlama.h"
#include "Yetki.h"

#include <QDebug>
#include <QHash>
#include <algorithm>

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
    // The joins of the views and the searches' order by code; the tables are dropped
    // with their indexes on a reset and the views are made again after it.
    for (const char *ix : {"IX_M_ITEM_UNIT_ITEMREF ON M_ITEM_UNIT (ITEMREF)",
                           "IX_M_UNITSETL_LOGICALREF ON M_UNITSETL (LOGICALREF)",
                           "IX_M_IMAGE_SOURCE_REF ON M_IMAGE (SOURCE_REF)", "IX_M_ITEMS_CODE ON M_ITEMS (CODE)",
                           "IX_M_ITEM_PRICE_LIST_CARDREF ON M_ITEM_PRICE_LIST (CARDREF, UOMREF)"})
        execRawQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QLatin1String(ix));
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

QString BllViewStokKarti::katlamaIslevi(const QString &kolon)
{
    return QLatin1String(TrKatlama::fonksiyonAdi) + QLatin1Char('(') + kolon + QLatin1Char(')');
}

QString BllViewStokKarti::katliIcerir(const QString &kolon)
{
    return QLatin1String(TrKatlama::icerirAdi) + QLatin1Char('(') + kolon + QStringLiteral(", ?)");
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
    // "Contains" of the folded column, or of the barcode as typed; the text is bound and
    // taken literally.
    const QString katli = Ortak::trLowerCase(aranan);
    const QString barkod = QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(UNIT_BARCODE, ?)");
    QStringList parcalar;
    QVariantList degerler;
    if (aramaParametreleri) {
        const QVariantMap &p = *aramaParametreleri;
        if (haritaDegeri(p, QStringLiteral("ADI"), false)) {
            parcalar << katliIcerir(QStringLiteral("NAME"));
            degerler << katli;
        }
        if (haritaDegeri(p, QStringLiteral("BARKOD"), false)) {
            parcalar << barkod;
            degerler << aranan;
        }
        if (haritaDegeri(p, QStringLiteral("KODU"), false)) {
            parcalar << katliIcerir(QStringLiteral("CODE"));
            degerler << katli;
        }
    }
    if (parcalar.isEmpty()) {
        parcalar << katliIcerir(QStringLiteral("NAME")) << katliIcerir(QStringLiteral("NAME2"))
                 << katliIcerir(QStringLiteral("CODE")) << barkod;
        degerler << katli << katli << katli << aranan;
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

QList<QVariantMap> BllViewStokKarti::stokGetirIDBazli(qint64 logicalRef, std::optional<qint64> unitLineRef) const
{
    QVariantMap filtre{{QStringLiteral("LOGICALREF"), logicalRef}};
    if (unitLineRef)
        filtre.insert(QStringLiteral("UNITLINEREF"), *unitLineRef);
    return getAll(filtre);
}

QVariantMap BllViewStokKarti::stokAgirliklariGetir(const QList<StokAgirlik> &istekler) const
{
    QVariantList detay;
    QStringList birimSirasi;
    QHash<QString, double> birimToplami;
    for (const StokAgirlik &istek : istekler) {
        const QList<QVariantMap> satirlar = stokGetirIDBazli(istek.stokId, istek.stokBirimId);
        if (satirlar.isEmpty())
            continue;
        const QVariantMap &ilk = satirlar.first();
        const QVariant ad = ilk.value(QStringLiteral("NAME"));
        const QVariant birim = ilk.value(QStringLiteral("UNITLINE_NAME"));
        const QVariant agirlik = ilk.value(QStringLiteral("WEIGHT"));
        const QString birimAdi = birim.isNull() ? QString() : birim.toString();
        const double toplam = (agirlik.isNull() ? 0.0 : agirlik.toDouble()) * istek.miktar;
        detay.append(QVariantMap{{QStringLiteral("urunAdi"), ad.isNull() ? QString() : ad.toString()},
                                 {QStringLiteral("birimAdi"), birimAdi},
                                 {QStringLiteral("agirlik"), toplam}});
        if (!birimToplami.contains(birimAdi))
            birimSirasi.append(birimAdi);
        birimToplami[birimAdi] += toplam;
    }
    QVariantList grup;
    for (const QString &b : birimSirasi)
        grup.append(QVariantMap{{QStringLiteral("birimAdi"), b}, {QStringLiteral("agirlik"), birimToplami.value(b)}});
    return {{QStringLiteral("stokAgirliklari"), detay}, {QStringLiteral("stokAgirliklariBirimGrup"), grup}};
}

QList<QVariantMap> BllViewStokKarti::kategoriler() const
{
    const auto satirlar = execRawQuerySelect(QStringLiteral("SELECT DISTINCT ") + QStringLiteral("STGRPCODE")
                                             + QStringLiteral(" FROM M_ITEMS"));
    QStringList kodlar;
    for (const QVariantMap &s : satirlar.value_or(QList<QVariantMap>())) {
        const QVariant v = s.value(QStringLiteral("STGRPCODE"));
        if (!v.isNull() && !v.toString().isEmpty())
            kodlar.append(v.toString());
    }
    std::sort(kodlar.begin(), kodlar.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    const QString tumu = QStringLiteral("Tümü");
    QList<QVariantMap> sonuc{{{QStringLiteral("ID"), tumu}, {QStringLiteral("NAME"), tumu}}};
    for (const QString &k : kodlar)
        sonuc.append({{QStringLiteral("ID"), k}, {QStringLiteral("NAME"), k}});
    return sonuc;
}

QCoro::Task<QVariantList> BllViewStokKarti::onlineStokAra(QString aranan, QString cariKod, QString cariGrupKod,
                                                          QString kategori, int kategoriID, bool plu,
                                                          bool showLoading, qint64 stokID)
{
    const std::optional<QVariantList> satirlar =
        co_await onlineStokAraSonuc(aranan, cariKod, cariGrupKod, kategori, kategoriID, plu, showLoading, stokID);
    co_return satirlar.value_or(QVariantList());
}

QCoro::Task<std::optional<QVariantList>> BllViewStokKarti::onlineStokAraSonuc(QString aranan, QString cariKod,
                                                                             QString cariGrupKod, QString kategori,
                                                                             int kategoriID, bool plu,
                                                                             bool showLoading, qint64 stokID)
{
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    const QVariant yetkiKodu = personel.value(QStringLiteral("CYPHCODE"));
    KavHttp::Form form;
    form.insert(QStringLiteral("p_type"), QStringLiteral("2"));
    form.insert(QStringLiteral("aranan"), aranan);
    form.insert(QStringLiteral("skip"), QStringLiteral("0"));
    form.insert(QStringLiteral("take"), QString::number(listAmount()));
    form.insert(QStringLiteral("cari_kod"), cariKod);
    form.insert(QStringLiteral("cari_grup_kod"), cariGrupKod);
    form.insert(QStringLiteral("yetki_kodu"), yetkiKodu.isNull() ? QString() : yetkiKodu.toString());
    form.insert(QStringLiteral("depoNr"), personel.value(QStringLiteral("WAREHOUSE_REF")).toString());
    form.insert(QStringLiteral("kategori"), kategori == QStringLiteral("Tümü") ? QString() : kategori);
    form.insert(QStringLiteral("tur"), plu ? QStringLiteral("PLU") : QString());
    form.insert(QStringLiteral("stok_id"), QString::number(stokID));
    form.insert(QStringLiteral("kategoriID"), QString::number(kategoriID));
    form.insert(QStringLiteral("anaBirim"), ayarAcik(QStringLiteral("SADECE_ANA_BIRIM_GELSIN")) ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = showLoading;
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/OnlineStokAra"), form, secenekler);
    // The callers expect rows: a failure or a payload of another kind gives none.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return cevap.SonucJSON.toList();
}

QList<QVariantMap> BllViewStokKarti::onlineGroupItems(QVariantList satirlar)
{
    QList<QVariantMap> sonuc;
    QHash<QString, int> yer;
    for (const QVariant &v : satirlar) {
        const QVariantMap satir = v.toMap();
        QVariantMap kart = satir.value(QStringLiteral("STOK_KARTI")).toMap();
        const QString ref = kart.value(QStringLiteral("LOGICALREF")).toString();
        auto it = yer.find(ref);
        if (it == yer.end()) {
            it = yer.insert(ref, sonuc.size());
            sonuc.append({{QStringLiteral("LOGICALREF"), ref},
                          {QStringLiteral("NAME"), kart.value(QStringLiteral("NAME"))},
                          {QStringLiteral("CODE"), kart.value(QStringLiteral("CODE"))},
                          {QStringLiteral("DETAYLAR"), QVariantList()},
                          {QStringLiteral("FIYAT_OBJ"), satir.value(QStringLiteral("FIYAT_OBJ"))},
                          {QStringLiteral("STOK_FIYAT_JSON"), satir.value(QStringLiteral("STOK_FIYAT_JSON"))}});
        }
        if (kart.value(QStringLiteral("VARIANTREF")).toLongLong() != 0)
            continue;
        kart.insert(QStringLiteral("FIYAT_OBJ"), satir.value(QStringLiteral("FIYAT_OBJ")));
        kart.insert(QStringLiteral("STOK_FIYAT_JSON"), satir.value(QStringLiteral("STOK_FIYAT_JSON")));
        QVariantMap &g = sonuc[*it];
        QVariantList d = g.value(QStringLiteral("DETAYLAR")).toList();
        d.append(kart);
        g.insert(QStringLiteral("DETAYLAR"), d);
    }
    return sonuc;
}

BllViewStokKarti::SeriLotSecici &BllViewStokKarti::seriLotSecici()
{
    static SeriLotSecici f = [](QObject *, QList<M_SERILOT_BELGE>)
        -> QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> { co_return std::nullopt; };
    return f;
}

BllViewStokKarti::VaryantSecici &BllViewStokKarti::varyantSecici()
{
    static VaryantSecici f = [](QObject *, QVariantList) -> QCoro::Task<std::optional<QVariantMap>> {
        co_return std::nullopt;
    };
    return f;
}

BllViewStokKarti::Uyari &BllViewStokKarti::uyari()
{
    static Uyari f = [](QString baslik, QString mesaj) { qWarning().noquote() << baslik << mesaj; };
    return f;
}

void BllViewStokKarti::uyar(const QString &anahtar)
{
    uyari()(Static::getLangData(QStringLiteral("uyari")), Static::getLangData(anahtar));
}

// The serial/lot records of a code; more than one goes to the picker. `gecerli` is false
// when the call failed or its answer held no list; `bulundu` tells whether the service knew
// the code, whatever the picker then gave.
QCoro::Task<QList<M_SERILOT_BELGE>> BllViewStokKarti::seriLotlariAl(KavHttp::Form istek, QObject *context,
                                                                   bool *gecerli, bool *bulundu)
{
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/malzeme/SeriLotAra"), istek);
    *bulundu = false;
    *gecerli = cevap.kod() != 99 && cevap.SonucJSON.typeId() == QMetaType::QVariantList;
    QList<M_SERILOT_BELGE> kayitlar;
    if (!*gecerli)
        co_return kayitlar;
    try {
        for (const QVariant &v : cevap.SonucJSON.toList())
            kayitlar.append(M_SERILOT_BELGE::fromJson(v.toMap()));
    } catch (const KavHata &e) {
        qWarning() << "Seri/lot satırı okunamadı:" << e.what();
        *gecerli = false;
        co_return QList<M_SERILOT_BELGE>();
    }
    *bulundu = !kayitlar.isEmpty();
    if (kayitlar.size() == 1) {
        kayitlar.first().setDeger(QStringLiteral("KULLANILACAK_MIKTAR"), 1);
        co_return kayitlar;
    }
    if (kayitlar.isEmpty())
        co_return kayitlar;
    const std::optional<QList<M_SERILOT_BELGE>> secilen = co_await seriLotSecici()(context, kayitlar);
    co_return secilen.value_or(QList<M_SERILOT_BELGE>());
}

QCoro::Task<QVariantList> BllViewStokKarti::varyantlariSec(QVariantList satirlar, QObject *context)
{
    if (satirlar.size() <= 1)
        co_return satirlar;
    const std::optional<QVariantMap> secim = co_await varyantSecici()(context, satirlar);
    co_return secim ? secim->value(QStringLiteral("VARYANT_LISTESI")).toList() : QVariantList();
}

QCoro::Task<std::optional<SeriVaryantSonucu>> BllViewStokKarti::seriVaryantStokArama(QString kod)
{
    try {
        const QVariant depo = m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("WAREHOUSE_REF"));
        KavHttp::Form istek;
        istek.insert(QStringLiteral("aranan"), kod);
        istek.insert(QStringLiteral("depoNr"), depo.isNull() || !depo.isValid() ? QStringLiteral("0") : depo.toString());

        bool gecerli = false;
        bool bulundu = false;
        const QList<M_SERILOT_BELGE> kayitlar = co_await seriLotlariAl(istek, nullptr, &gecerli, &bulundu);
        if (!gecerli)
            co_return std::nullopt;

        SeriVaryantSonucu sonuc;
        if (bulundu) {
            for (const M_SERILOT_BELGE &k : kayitlar) {
                std::optional<QVariantMap> varyant;
                const qint64 varyantRef = k.tamsayi(QStringLiteral("VARIANTREF")).value_or(0);
                if (varyantRef > 0) {
                    istek.insert(QStringLiteral("varyantID"), QString::number(varyantRef));
                    istek.insert(QStringLiteral("aranan"), QString());
                    const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
                    const QVariantList satirlar = v.SonucJSON.toList();
                    if (v.kod() == 1 && !satirlar.isEmpty())
                        varyant = satirlar.first().toMap();
                }
                const QList<QVariantMap> stok = stokGetirIDBazli(k.tamsayi(QStringLiteral("ITEMREF")).value_or(0),
                                                                 k.tamsayi(QStringLiteral("UOMREF")).value_or(0));
                if (stok.isEmpty()) {
                    uyar(QStringLiteral("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
                    continue;
                }
                sonuc = SeriVaryantSonucu{stok.first(), varyant, k};
            }
            co_return sonuc;
        }

        const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
        if (v.SonucJSON.typeId() != QMetaType::QVariantList)
            co_return std::nullopt;
        const QVariantList secilen = co_await varyantlariSec(v.SonucJSON.toList(), nullptr);
        for (const QVariant &satir : secilen) {
            const QVariantMap varyant = satir.toMap();
            const QList<QVariantMap> stok = stokGetirIDBazli(varyant.value(QStringLiteral("ITEMREF")).toLongLong());
            if (stok.isEmpty()) {
                uyar(QStringLiteral("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
                continue;
            }
            sonuc = SeriVaryantSonucu{stok.first(), varyant, std::nullopt};
        }
        co_return sonuc;
    } catch (const std::exception &e) {
        qWarning() << "Seri/lot veya varyant araması:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<QList<QVariantMap>> BllViewStokKarti::serilotVaryantStokAra(QObject *context, QString kod, int depoNo)
{
    KavHttp::Form istek;
    istek.insert(QStringLiteral("aranan"), kod);
    istek.insert(QStringLiteral("depoNr"), QString::number(depoNo));
    QList<QVariantMap> sonuc;
    bool gecerli = false;
    bool bulundu = false;
    // A failed call or an answer without a list finds nothing.
    const QList<M_SERILOT_BELGE> kayitlar = co_await seriLotlariAl(istek, context, &gecerli, &bulundu);
    if (!gecerli)
        co_return sonuc;
    if (bulundu) {
        for (const M_SERILOT_BELGE &k : kayitlar) {
            const QList<QVariantMap> stok = stokGetirIDBazli(k.tamsayi(QStringLiteral("ITEMREF")).value_or(0),
                                                             k.tamsayi(QStringLiteral("UOMREF")).value_or(0));
            if (stok.isEmpty())
                uyar(QStringLiteral("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
            else
                sonuc.append(stok.first());
        }
        co_return sonuc;
    }
    const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
    if (v.kod() == 99 || (!v.SonucJSON.isNull() && v.SonucJSON.typeId() != QMetaType::QVariantList))
        co_return sonuc;
    const QVariantList secilen = co_await varyantlariSec(v.SonucJSON.toList(), context);
    for (const QVariant &satir : secilen) {
        const QList<QVariantMap> stok = stokGetirIDBazli(satir.toMap().value(QStringLiteral("ITEMREF")).toLongLong());
        if (stok.isEmpty())
            uyar(QStringLiteral("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
        else
            sonuc.append(stok.first());
    }
    co_return sonuc;
}
