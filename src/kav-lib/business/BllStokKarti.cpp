/*
 * Merges downloaded items, price rows and units into the local tables and acknowledges their keys,
 * asks the service for warehouse stock, and builds a product catalogue as a PDF. For the
 * catalogue, urunKataloguOlustur gathers template, header and pictures, katalogHtml fills them
 * into one document, and the function held by pdfYazdir delivers it, by default through
 * katalogPdfKaydet and the system's sharing. Download and stock query share m_http, while the
 * static PDF step opens a client of its own.
 */
#include "BllStokKarti.h"

#include "ArtimliIndirme.h"
#include "DosyaKonumlari.h"
#include "DosyaPaylasimi.h"
#include "KavSql.h"
#include "KavVarlik.h"
#include "M_ITEMS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "Ortak.h"
#include "OzelDosya.h"
#include "Static.h"
#include "YuklemeGostergesi.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

// Cuts the template into parts: the text before the first mark is the page body, the text between
// the first and second is the row pattern, and anything later is not used.
const QString ayrac = QStringLiteral("*-*");

// Values reach the catalogue as text and as attribute values.
QString kacir(const QString &s)
{
    // One pass over the source text, so the ampersand that begins an entity just written is not
    // escaped a second time, as could happen with chained replaces.
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&':
            r += QStringLiteral("&amp;");
            break;
        case '<':
            r += QStringLiteral("&lt;");
            break;
        case '>':
            r += QStringLiteral("&gt;");
            break;
        case '"':
            r += QStringLiteral("&quot;");
            break;
        case '\'':
            r += QStringLiteral("&#39;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString resimAdresi(const QString &taban, const QVariantMap &girdi)
{
    // taban is expected without a closing slash: LOGICALREF 42 gives taban followed by
    // /assets/images/stok/42/v.jpg.
    return taban + QStringLiteral("/assets/images/stok/") + metin(girdi.value(QStringLiteral("LOGICALREF")))
        + QStringLiteral("/v.jpg");
}

// The acknowledgement's field names of each table's two lists.
struct Onay
{
    QString ekle;
    QString guncelle;
};

} // namespace

BllStokKarti::BllStokKarti()
    : BaseRepository(QStringLiteral("M_ITEMS"))
    , m_fiyat(QStringLiteral("M_ITEM_PRICE_LIST"))
{
}

QCoro::Task<void> BllStokKarti::stoKartiSunucudanGetir(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);

    // Items, price rows, units: one answer, written only when all three lists were read whole
    // and acknowledged only once all three are in, or a failure in between would leave items
    // without their units or prices for good.
    const QList<ArtimliIndirme::Tablo> tablolar {
        { QStringLiteral("SP_ITEMS_LIST_UPDATED"), QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"), this,
            &M_ITEMS::tanim(), {}, {} },
        { QStringLiteral("SP_PRC_LIST_UPDATED"), QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), &m_fiyat,
            &M_ITEM_PRICE_LIST::tanim(), {}, {} },
        { QStringLiteral("SP_ITMUNITA_LIST_UPDATED"), QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"), &m_birim,
            &M_ITEM_UNIT::tanim(), {}, {} },
    };
    // Paired with tablolar by position: entry i names the form fields for the keys of table i. A
    // table added or moved in one list must be added or moved in the other.
    const Onay onaylar[] = { { QStringLiteral("tbx_add_items"), QStringLiteral("tbx_update_items") },
        { QStringLiteral("tbx_add_prclist"), QStringLiteral("tbx_update_prclist") },
        { QStringLiteral("tbx_add_itemunita"), QStringLiteral("tbx_update_itemunita") } };
    QByteArray method("GET");
    QString yol = QStringLiteral("/malzeme/StokKartlari");
    KavHttp::Form istek;
    ArtimliIndirme::Modul modul { QStringLiteral("urun"), Static::getLangData(QStringLiteral("stoklar")) };
    // The arguments are named locals of this coroutine, so they stay alive until the merge has
    // finished.
    const std::optional<QList<ArtimliIndirme::Tablo>> sonuc
        = co_await ArtimliIndirme::akisliBirlestir(m_http, method, yol, istek, tablolar, modul);
    if (!sonuc)
        co_return;

    // Each table contributes two fields, its new keys and its updated keys, so three tables make
    // six fields in the one acknowledgement.
    QList<std::pair<QString, QList<qint64>>> alanlar;
    for (qsizetype i = 0; i < sonuc->size(); ++i) {
        alanlar.append({ onaylar[i].ekle, sonuc->at(i).yeniAnahtarlar });
        alanlar.append({ onaylar[i].guncelle, sonuc->at(i).guncellenenAnahtarlar });
    }
    const KavHttp::Form onay = co_await ArtimliIndirme::onayFormu(std::move(alanlar));
    co_await m_http.httpPost(QStringLiteral("/Malzeme/StokTbxOperations"), onay);
}

QCoro::Task<QVariant> BllStokKarti::stokDepoDurumlariGetir(qint64 ref)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("stok_id"), QString::number(ref));
    form.insert(QStringLiteral("depo_no"), QStringLiteral("-1"));
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/StokDepoDurum"), form);
    co_return cevap.SonucJSON;
}

QString BllStokKarti::katalogSablonu()
{
    const QString ayar = metin(Static::ayarlarJsonSistem().value(QStringLiteral("KATALOG_TASARIM")));
    // The company's setting wins over the bundled template. If neither gives any text, the empty
    // result splits into a single part and no catalogue is made.
    if (!ayar.isEmpty())
        return ayar;
    return QString::fromUtf8(
        KavVarlik::oku(QStringLiteral("assets/static/tasarim_katalog.html")).value_or(QByteArray()));
}

std::optional<QString> BllStokKarti::katalogHtml(const QString &sablon, const QString &ustBilgi,
    const QList<QVariantMap> &entries, const QList<KatalogResmi> &resimler)
{
    const QStringList parcalar = sablon.split(ayrac);
    // Two marks are the least that works: one mark gives only two parts, and then the row pattern
    // has no defined end.
    if (parcalar.size() < 3)
        return std::nullopt;
    const QString satirSablonu = parcalar.at(1);
    QString satirlar;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap &e = entries.at(i);
        const QVariantList detay = e.value(QStringLiteral("DETAYLAR")).toList();
        // Only the first unit row supplies price, stock and unit name. An item without units still
        // gets a row, with price 0.00, quantity 0 and no unit name.
        const QVariantMap birim = detay.isEmpty() ? QVariantMap() : detay.first().toMap();
        // Pictures belong to entries by index; if the list is shorter, the remaining rows get
        // empty picture fields.
        const KatalogResmi resim = i < resimler.size() ? resimler.at(i) : KatalogResmi();
        const QVariant fiyat = birim.value(QStringLiteral("NAME3"));
        const QVariant kalan = birim.value(QStringLiteral("KALAN"));
        QString s = satirSablonu;
        s.replace(QStringLiteral("#UrunKodu#"), kacir(metin(e.value(QStringLiteral("CODE")))));
        s.replace(QStringLiteral("#UrunAdi#"), kacir(metin(e.value(QStringLiteral("NAME")))));
        s.replace(QStringLiteral("#Resim#"), kacir(resim.adres));
        // Goes in without kacir, unlike the other values, so the caller must pass plain base64
        // text here.
        s.replace(QStringLiteral("#UrunResimBase64#"), resim.base64);
        s.replace(QStringLiteral("#Fiyat#"), kacir(fiyat.isNull() ? QStringLiteral("0.00") : fiyat.toString()));
        s.replace(QStringLiteral("#Miktar#"),
            kacir(Ortak::formatMoney(kalan.isNull() ? QVariant(0) : kalan) + QLatin1Char(' ')
                + metin(birim.value(QStringLiteral("UNITLINE_NAME")))));
        satirlar += s;
    }
    QString govde = parcalar.at(0);
    // The finished rows go in together at this placeholder; a body that lacks it comes out without
    // them.
    govde.replace(QStringLiteral("#kalemler#"), satirlar);
    return ustBilgi + govde;
}

BllStokKarti::PdfYazici &BllStokKarti::pdfYazdir()
{
    // Created on the first call and returned by reference, so a screen layer can assign its own
    // printer and each later catalogue uses that one.
    static PdfYazici f = [](QString html) -> QCoro::Task<void> {
        const std::optional<QString> yol = co_await katalogPdfKaydet(html);
        if (!yol)
            co_return;
        qInfo().noquote() << "Ürün kataloğu kaydedildi:" << *yol;
        const QStringList yollar { *yol };
        co_await DosyaPaylasimi::aktif().paylas(yollar, QString());
    };
    return f;
}

QCoro::Task<std::optional<QString>> BllStokKarti::katalogPdfKaydet(QString html)
{
    KavHttp http;
    KavHttp::Form form;
    form.insert(QStringLiteral("html"), html);
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Belge/PdfOlustur"), form);
    // Code 99 or a payload that is not text means that no PDF came back.
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QString)
        co_return std::nullopt;
    // Qt skips invalid characters by default and would return damaged bytes; with this option such
    // input yields no result instead.
    const auto cozulen = QByteArray::fromBase64Encoding(
        cevap.SonucJSON.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cozulen || (*cozulen).isEmpty())
        co_return std::nullopt;
    const QByteArray pdf = *cozulen;
    const QString klasor = DosyaKonumlari::aktif().belgelerKlasoru();
    // QFile does not create missing folders, so a folder that cannot be prepared ends the save
    // here.
    if (!OzelDosya::klasorHazirla(klasor))
        co_return std::nullopt;
    // The milliseconds keep two catalogues saved within the same second from overwriting each
    // other, as the file is opened with Truncate.
    const QString yol = QDir(klasor).filePath(QStringLiteral("urun_katalogu_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) + QStringLiteral(".pdf"));
    QFile dosya(yol);
    // A newly created file is readable and writable by its owner only. A write count other than
    // the PDF's size, including -1 on error, counts as failure and no path is returned.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || dosya.write(pdf) != pdf.size())
        co_return std::nullopt;
    co_return yol;
}

QCoro::Task<void> BllStokKarti::urunKataloguOlustur(QList<QVariantMap> entries)
{
    AcikYukleme yukleme(true);
    const QString sablon = katalogSablonu();
    const QString ustBilgi = metin(Static::ayarlarJsonSistem().value(QStringLiteral("URUN_KATALOG_UST_BILGI")));
    // A template without a row part prints nothing.
    if (sablon.split(ayrac).size() < 3)
        co_return;
    const QString taban = metin(m_localStorage.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")));
    QList<KatalogResmi> resimler;
    resimler.reserve(entries.size());
    // Fetched one after another and appended in the order of entries, which is what katalogHtml
    // relies on when it matches by index. The template was checked above, so no picture is
    // downloaded for a catalogue that cannot be made.
    for (const QVariantMap &e : entries) {
        KatalogResmi r;
        r.adres = resimAdresi(taban, e);
        r.base64 = co_await Ortak::networkImageToBase64(r.adres);
        resimler.append(r);
    }
    const std::optional<QString> html = katalogHtml(sablon, ustBilgi, entries, resimler);
    if (html)
        co_await pdfYazdir()(*html);
}
