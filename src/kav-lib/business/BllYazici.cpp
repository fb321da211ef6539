/*
 * Prints documents by one of two routes: as JSON messages over web sockets to a device service, or
 * through the in-app printer. yazdir picks the route from the settings; on the service route
 * wsBelgeYazdir gathers header, customer and lines, belgeMesaji shapes them and wsSend picks the
 * register or the printer link. Both links are shared pointers reached through yazarkasaKanali and
 * yaziciKanali, so a connect must come before a send. perakendeYazarkasaResult turns the
 * register's answer into a decision to save or not.
 */
#include "BllYazici.h"

#include "BllCariKart.h"
#include "BllSiparisBaslik.h"
#include "BllSiparisDetay.h"
#include "BllYaziciTasarimi.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavWebSocket.h"
#include "OndalikMetin.h"
#include "Ortak.h"
#include "Static.h"
#include "UygulamaIciYazici.h"
#include "YuklemeGostergesi.h"

#include <QDateTime>
#include <QDebug>
#include <QWebSocket>

namespace {

// A JSON object whose members keep the order they were added in: the device service
// reads the messages in this order.
class SiraliNesne
{
public:
    // The json argument goes in as it is, so it must already be valid JSON. The first member opens
    // the brace and later ones add a comma; a name added twice appears twice.
    SiraliNesne &ekle(const char *ad, const QByteArray &json)
    {
        m_metin += m_metin.isEmpty() ? "{" : ",";
        m_metin += KavJson::yaz(QString::fromLatin1(ad)) + ':' + json;
        return *this;
    }
    SiraliNesne &ekle(const char *ad, const QVariant &deger) { return ekle(ad, KavJson::yaz(deger)); }
    SiraliNesne &ekle(const char *ad, const SiraliNesne &alt) { return ekle(ad, alt.metin()); }
    // The closing brace goes on the returned copy only, so members can still be added afterwards.
    // One member ISLEM with 2 gives {"ISLEM":2}.
    QByteArray metin() const { return m_metin.isEmpty() ? QByteArray("{}") : m_metin + '}'; }

private:
    QByteArray m_metin;
};

QVariant ayar(const char *ad)
{
    return Static::ayarlarJson().value(QLatin1String(ad));
}
QVariant sistemAyari(const char *ad)
{
    return Static::ayarlarJsonSistem().value(QLatin1String(ad));
}
// Gives yoksa for a missing or non-numeric value; a fraction is cut toward zero, so 2.9 becomes 2.
qint64 tamsayi(const QVariant &v, qint64 yoksa)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : yoksa;
}
// Only a real boolean true counts; the number 1, the text "true" and a missing setting all give
// false.
bool dogru(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool && v.toBool();
}
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

// Stands in when no header is given. It has no CLIENTREF, so wsBelgeYazdir looks up no customer
// from it.
QVariantMap bosBaslik()
{
    return { { QStringLiteral("FICHENO"), QString() }, { QStringLiteral("DOCODE"), QString() } };
}

// A link that is still connecting does not count as unconnected, because yaz can leave its text
// waiting on it.
bool bagliDegil(QWebSocket *s)
{
    return !s || s->state() == QAbstractSocket::UnconnectedState;
}

// A link still connecting takes the text once it is open; one that fails loses it.
bool yaz(QWebSocket *s, const QByteArray &mesaj)
{
    const QString text = QString::fromUtf8(mesaj);
    if (s->state() == QAbstractSocket::ConnectedState)
        return s->sendTextMessage(text) >= 0;
    // The socket is also the context object, so the waiting send goes away with it; the single
    // shot keeps a later reconnect from sending the text again.
    QObject::connect(
        s, &QWebSocket::connected, s, [s, text] { s->sendTextMessage(text); }, Qt::SingleShotConnection);
    // True means only that the text is waiting here, not that it was sent.
    return true;
}

// Replaced links are closed, so that every print does not leave two connections behind.
void eskiyiKapat(QPointer<QWebSocket> &kanal)
{
    // A link still connecting is left alone, and the shared pointer is not cleared here.
    if (kanal && kanal->state() == QAbstractSocket::ConnectedState)
        kanal->close();
}

} // namespace

BllYazici::BllYazici()
    : m_kullanici(KavLocalStorage().storagePersonelGetirMapped())
{
}

// One callback shared by all instances, returned by reference so that it can be assigned. While it
// is empty, yazdir prints nothing when a signature is required.
BllYazici::ImzaAlici &BllYazici::imzaAlici()
{
    static ImzaAlici a;
    return a;
}

// Turns a mode into the message code. Modes 2 and 6 give 1, the only code wsSend routes to the
// register; an unlisted mode, such as 1, gives 101.
int BllYazici::islemKodu(int mod)
{
    switch (mod) {
    case 2:
    case 6:
        return 1;
    case 4:
        return 100;
    case 110:
        return 110;
    case 111:
        return 111;
    default:
        return 101;
    }
}

QCoro::Task<void> BllYazici::yazdir(qint64 belgeId, YazdirSecenekleri s)
{
    // Missing settings count as 1 in both tests, so the in-app printer is the default route; the
    // service needs PRINTER_TYPE 2 and a retail mode other than 1.
    const bool cihazServisi
        = tamsayi(ayar("PRINTER_TYPE"), 1) == 2 && tamsayi(sistemAyari("PERAKENDE_VARSAYILAN_ISLEM"), 1) != 1;
    if (cihazServisi) {
        // Before the first wait: the retail screen listens on the new register link.
        KavWebSocket ws;
        eskiyiKapat(yazarkasaKanali());
        ws.wsConnectYazarkasa();
        eskiyiKapat(yaziciKanali());
        ws.wsConnectYazici();
        if (!yazarkasaKanali() && !yaziciKanali())
            co_return;
        try {
            WsBelgeSecenekleri w;
            w.cari = s.onTanimliCari;
            w.odemeListesi = s.odemeListesi;
            co_await wsBelgeYazdir(belgeId, s.faturaTuru, s.fis, s.fisDetaylari, s.iade, s.perakende, w);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Belge cihaz servisine gönderilemedi:" << e.what();
        }
        co_return;
    }

    try {
        FisYazdirmaIstegi istek;
        istek.belgeId = belgeId;
        istek.islemTuru = s.islemTuru;
        istek.belgeTur = s.belgeTur;
        istek.fis = s.fis;
        istek.fisDetaylari = s.fisDetaylari;
        istek.eskiBakiye = s.eskiBakiye;
        istek.yeniBakiye = s.yeniBakiye;
        istek.dovizKuru = s.dovizKuru;
        istek.teklifTur = s.teklifTur;
        if (dogru(ayar("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR")) && !s.teklifTur)
            istek.tasarimId = co_await yaziciTasarimiSec(s.belgeTur, s.islemTuru);
        // Retail prints skip the signature. Otherwise a missing callback or a signature not given
        // ends the method before anything is printed.
        if (!s.perakende && dogru(sistemAyari("YAZDIRMA_ISLEMI_ONCESI_IMZA_KONTROLU"))) {
            if (!imzaAlici())
                co_return;
            const std::optional<QString> imza = co_await imzaAlici()();
            if (!imza)
                co_return;
            istek.imza = *imza;
        }
        // Shown only after the design and signature steps, so that it does not cover them, and
        // closed before the optional wait.
        AcikYukleme yukleme(true);
        // The printer reports its own failures; only a caller that asked waits for it.
        auto baski = UygulamaIciYazici::aktif().fisYazdir(std::move(istek));
        yukleme.kapat();
        // A QCoro task starts running at the call and goes on after its Task object is dropped, so
        // the print proceeds without this wait. Waiting also brings its exceptions to the catch
        // below.
        if (s.baskiyiBekle)
            co_await std::move(baski);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Yazdırma başlatılamadı:" << e.what();
    }
}

QCoro::Task<int> BllYazici::yaziciTasarimiSec(int belgeTur, int islemTuru)
{
    // TMT serves every belgeTur other than 1. For belgeTur 1 the islemTuru decides: 3 gives IT,
    // while 2 falls to the default FT.
    QString kod = QStringLiteral("TMT");
    if (belgeTur == 1) {
        switch (islemTuru) {
        case 1:
            kod = QStringLiteral("SFT");
            break;
        case 3:
            kod = QStringLiteral("IT");
            break;
        case 4:
            kod = QStringLiteral("DT");
            break;
        default:
            kod = QStringLiteral("FT");
            break;
        }
    }
    // A single row is read, because its DESIGN_JSON holds the whole list of designs; without a row
    // the result is -1 and no dialog opens.
    const QList<QVariantMap> satirlar = BllYaziciTasarimi().getAll({}, 1);
    if (satirlar.isEmpty())
        co_return -1;
    QVariantList uygunlar;
    const QVariant tasarimlar = KavJson::parse(metin(satirlar.first().value(QStringLiteral("DESIGN_JSON"))).toUtf8());
    for (const QVariant &t : tasarimlar.toList()) {
        const QString tur = metin(t.toMap().value(QStringLiteral("SPEC_FIELD1")));
        // A design marked "-1" is offered for every kind of document.
        if (tur == kod || tur == QLatin1String("-1"))
            uygunlar << t;
    }
    co_return co_await KavDiyalog::aktif().showRadioAlert(Static::getLangData(QStringLiteral("Tasarım Seçiniz.")),
        uygunlar, QStringLiteral("ID"), QStringLiteral("NAME"), 0);
}

QByteArray BllYazici::belgeMesaji(int islem, int faturaTuru, const QVariantMap &baslik, const M_CLCARD &cari,
    const QList<M_ORDER_LINE> &satirlar, double genelToplam, const QList<OdemeListesi> &odemeler, bool pesinSatisCarisi,
    const QVariant &kullaniciId)
{
    QVariantList detaylar;
    for (const M_ORDER_LINE &s : satirlar)
        detaylar << s.toJson();
    QVariantList odemeListesi;
    for (const OdemeListesi &o : odemeler)
        odemeListesi << o.toJson();
    QVariantMap cariMap = cari.toJson();
    cariMap.remove(QStringLiteral("DOVIZLI_BAKIYE"));
    // Only mode 6 sends the caller's faturaTuru, as text: 3 goes out as "3". In other modes, or
    // without the setting, "-1" is sent.
    const bool faturali = tamsayi(sistemAyari("PERAKENDE_VARSAYILAN_ISLEM"), 1) == 6;

    // FICHENO and DOCODE go out as FISNO and GENEL_ACIKLAMA; a missing one becomes an empty
    // string.
    SiraliNesne baslikJson;
    baslikJson.ekle("FISNO", QVariant(metin(baslik.value(QStringLiteral("FICHENO")))))
        .ekle("GENEL_ACIKLAMA", QVariant(metin(baslik.value(QStringLiteral("DOCODE")))))
        .ekle("GENEL_ACIKLAMA2", QVariant(QString()))
        .ekle("GENEL_ACIKLAMA3", QVariant(QString()))
        .ekle("ODEME_LISTESI", QVariant(odemeListesi))
        .ekle("CARI", QVariant(cariMap))
        .ekle("TOPLAMLAR", SiraliNesne().ekle("GENEL_TOPLAM", QVariant(ondalikMetin(genelToplam))))
        // The register's side reads these two as given, whatever the document is.
        .ekle("PARAMETRELER",
            SiraliNesne()
                .ekle("PESIN", QVariant(0))
                .ekle("IADE", QVariant(0))
                .ekle("PESIN_SATIS_CARI_ISLEMI", QVariant(pesinSatisCarisi ? 1 : 0)));
    SiraliNesne data;
    data.ekle("FATURA_TURU", QVariant(faturali ? QString::number(faturaTuru) : QStringLiteral("-1")))
        .ekle("SIPARIS_DETAYLARI", QVariant(detaylar))
        .ekle("SIPARIS_BASLIK", baslikJson)
        .ekle("KULLANICI_ID", kullaniciId)
        .ekle("KULLANICI_MESAJI", QVariant(metin(sistemAyari("YAZARKASA_MESAJI"))));
    return SiraliNesne().ekle("ISLEM", QVariant(islem)).ekle("DATA", data).metin();
}

QCoro::Task<void> BllYazici::wsBelgeYazdir(qint64 belgeId, int faturaTuru, std::optional<QVariantMap> fis,
    std::optional<QList<QVariantMap>> fisDetaylari, bool iade, bool perakende, WsBelgeSecenekleri secenekler)
{
    const QVariant kullaniciId = m_kullanici.value(QStringLiteral("ID"));
    // Retail takes its mode from the system setting, other documents from the options. Retail in
    // mode 6, for example, gives code 1 and so the register.
    const int mod = perakende ? int(tamsayi(sistemAyari("PERAKENDE_VARSAYILAN_ISLEM"), 1)) : secenekler.islemTuru;
    const int islem = islemKodu(mod);

    QVariantMap baslik = fis ? *fis : bosBaslik();
    // For a saved document outside retail the stored header replaces the one passed in; retail
    // keeps the caller's header.
    if (!perakende && belgeId > 0) {
        const auto kayitli = BllSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), belgeId } }, 1);
        if (!kayitli.isEmpty())
            baslik = kayitli.first();
    }

    BllCariKart cariKart;
    M_CLCARD cari;
    // The caller's customer wins when its LOGICALREF is at least 1, then the header's CLIENTREF;
    // with neither, the card stays empty.
    if (secenekler.cari && secenekler.cari->tamsayi(QStringLiteral("LOGICALREF")).value_or(0) >= 1)
        cari = *secenekler.cari;
    else if (KavJson::sayiMi(baslik.value(QStringLiteral("CLIENTREF"))))
        cari = cariKart.cariKartGetirID(tamsayi(baslik.value(QStringLiteral("CLIENTREF")), -1));

    BllSiparisDetay siparisDetay;
    const LINE_DETAILS satirlar = co_await siparisDetay.detayListele(
        QStringLiteral("ORDFICHEREF = ?"), QVariantList() << belgeId, 8, fisDetaylari);

    const std::optional<M_CLCARD> pesin = BllCariKart().onTanimliCariGetir();
    // The reference must be present before it is compared: two missing references would be equal,
    // and a document without a customer would pass for a cash sale.
    const bool pesinSatisCarisi = pesin && pesin->tamsayi(QStringLiteral("LOGICALREF"))
        && pesin->tamsayi(QStringLiteral("LOGICALREF")) == cari.tamsayi(QStringLiteral("LOGICALREF"));

    // iade goes in as zorla, so a return is sent to the printer link even when its code is 1.
    wsSend(islem,
        belgeMesaji(islem, faturaTuru, baslik, cari, satirlar.DETAYLAR, satirlar.GENEL_TOPLAM,
            secenekler.odemeListesi.value_or(QList<OdemeListesi>()), pesinSatisCarisi, kullaniciId),
        iade);
}

// QVariantMap writes its members sorted by key; a message whose member order matters must use the
// byte array overload.
void BllYazici::wsSend(int hedef, const QVariantMap &mesaj, bool zorla)
{
    wsSend(hedef, KavJson::yaz(mesaj), zorla);
}

void BllYazici::wsSend(int hedef, const QByteArray &mesaj, bool zorla)
{
    // Every target but 1 goes to the printer link, and so does 1 with zorla.
    const bool yazarkasa = hedef == 1 && !zorla;
    // A reference to the shared pointer, so that the second check below sees a link stored by the
    // connect call. If there is still none, the message is dropped without an alert.
    QPointer<QWebSocket> &kanal = yazarkasa ? yazarkasaKanali() : yaziciKanali();
    if (bagliDegil(kanal)) {
        KavWebSocket ws;
        if (yazarkasa)
            ws.wsConnectYazarkasa();
        else
            ws.wsConnectYazici();
    }
    if (bagliDegil(kanal))
        return;
    // The link's address holds the user's password: neither the alert nor the log names it.
    if (!yaz(kanal, mesaj)) {
        qWarning().noquote() << "Cihaz servisine mesaj gönderilemedi, hedef" << hedef;
        KavDiyalog::uyar(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Mesaj cihaz servisine gönderilemedi.")));
    }
}

// Decides whether the receipt is saved: 1 for yes, 0 for no.
QCoro::Task<int> BllYazici::perakendeYazarkasaResult(std::optional<QString> cevap, bool iade)
{
    const qint64 mod = tamsayi(sistemAyari("PERAKENDE_VARSAYILAN_ISLEM"), 1);
    // Only modes 2 and 6 depend on the register's answer; other modes and returns are saved at
    // once.
    if ((mod != 2 && mod != 6) || iade)
        co_return 1;
    std::optional<qint64> kod;
    if (cevap) {
        const QVariant m = KavJson::parse(cevap->toUtf8()).toMap().value(QStringLiteral("Mesaj"));
        bool ok = false;
        // Mesaj may be text or a whole number: " 2 " and 2 both give 2, while "abc" leaves kod
        // empty.
        const qint64 k = m.typeId() == QMetaType::QString ? m.toString().trimmed().toLongLong(&ok)
                                                          : (KavJson::tamsayiMi(m) ? (ok = true, m.toLongLong()) : 0);
        if (ok)
            kod = k;
    }
    // An answer that cannot be read is treated as no answer: the user decides.
    if (!kod) {
        const bool evet
            = co_await KavDiyalog::aktif().showAlert(Static::getLangData(QStringLiteral("Yazarkasa bağlantı hatası")),
                Static::getLangData(QStringLiteral("Yazarkasa bağlantısı kurulamadı! Fişi kaydetmek ister misiniz?")),
                true);
        co_return evet ? 1 : 0;
    }
    const QString odemeBasligi = Static::getLangData(QStringLiteral("Ödeme Hatası"));
    const QString odemeHatasi
        = Static::getLangData(QStringLiteral("Ödeme işleminde hata oluştu! Yinede fişi kaydetmek ister misiniz."));
    // Codes 0 and 3 leave the switch and ask the user below, 2 refuses the save without asking,
    // and any other code, such as 1, accepts it.
    switch (*kod) {
    case 0: {
        // The receipt was cancelled: cancel it on the register too and drop the link.
        QPointer<QWebSocket> &kanal = yazarkasaKanali();
        if (bagliDegil(kanal))
            KavWebSocket().wsConnectYazarkasa();
        if (QWebSocket *s = kanal) {
            const QString iptal = QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("ISLEM"), 2 } }));
            if (s->state() == QAbstractSocket::ConnectedState) {
                s->sendTextMessage(iptal);
                s->close();
            } else {
                // A link still opening must send the cancel first and close after it; closing now
                // would lose the message.
                QObject::connect(
                    s, &QWebSocket::connected, s,
                    [s, iptal] {
                        s->sendTextMessage(iptal);
                        s->close();
                    },
                    Qt::SingleShotConnection);
            }
            // Only the shared pointer is cleared, so a waiting cancel can still go out on the old
            // socket while the next register send opens a new link.
            kanal = nullptr;
        }
        break;
    }
    case 2:
        co_return 0;
    case 3:
        break;
    default:
        co_return 1;
    }
    const bool evet = co_await KavDiyalog::aktif().showAlert(odemeBasligi, odemeHatasi, true);
    co_return evet ? 1 : 0;
}

// Builds the delivery note message, adding the members one by one to fix their order: ISLEM, then
// DATA with DETAYLAR before BASLIK.
QByteArray BllYazici::teslimFisiMesaji(int islem, const QVariant &detaylar, const QString &fisNo, const M_CLCARD &cari)
{
    const auto alan = [&cari](const char *ad) { return QVariant(cari.metin(QLatin1String(ad))); };
    SiraliNesne baslik;
    baslik.ekle("FICHENO", QVariant(fisNo))
        .ekle("CLCARD_DEFINITION", cari.deger(QStringLiteral("DEFINITION_")))
        .ekle("CLCARD_DEFINITION2", cari.deger(QStringLiteral("DEFINITION2")))
        .ekle("CARI_KODU", alan("CODE"));
    for (const char *ad :
        { "ADDR1", "ADDR2", "TELNRS1", "TELNRS2", "FAXNR", "TAXOFFICE", "TAXNR", "TCKNO", "EMAILADDR", "CITY", "TOWN" })
        baslik.ekle(ad, alan(ad));
    // Qt formats milliseconds, so three zeros are added to give six decimals: 14:05:09.123 becomes
    // 14:05:09.123000.
    const QString tarih
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
    // The balance is debit minus credit, a missing side counting as 0: 500 and 120 give 380.
    baslik.ekle("DATE_", QVariant(tarih))
        .ekle(
            "BAKIYE", QVariant(sayi(cari.deger(QStringLiteral("DEBIT"))) - sayi(cari.deger(QStringLiteral("CREDIT")))));
    baslik.ekle("GENEL_ACIKLAMA", QVariant(QString()));
    for (const char *ad :
        { "GENEL_ACIKLAMA2", "GENEL_ACIKLAMA3", "GENEL_ACIKLAMA4", "GENEL_ACIKLAMA5", "GENEL_ACIKLAMA6" })
        baslik.ekle(ad, QVariant(QString()));
    return SiraliNesne()
        .ekle("ISLEM", QVariant(islem))
        .ekle("DATA", SiraliNesne().ekle("DETAYLAR", detaylar).ekle("BASLIK", baslik))
        .metin();
}

QCoro::Task<void> BllYazici::mtmYazdir(MalTeslimFisiEkBilgiler ekBilgiler, std::optional<QList<M_ORDER_LINE>> detaylar,
    std::optional<QVariantList> detaylarDynamic, int islem)
{
    try {
        if (tamsayi(ayar("PRINTER_TYPE"), 1) != 2) {
            co_await UygulamaIciYazici::aktif().mtmYazdir(ekBilgiler, detaylar.value_or(QList<M_ORDER_LINE>()), false);
            co_return;
        }
        const bool satirYok = (!detaylar || detaylar->isEmpty()) && (!detaylarDynamic || detaylarDynamic->isEmpty());
        if (satirYok)
            co_return;
        QVariant satirlar;
        // The dynamic rows win when there are any. Otherwise detaylar surely holds rows, since the
        // check above returned when both were empty, so it can be dereferenced.
        if (detaylarDynamic && !detaylarDynamic->isEmpty()) {
            satirlar = *detaylarDynamic;
        } else {
            QVariantList l;
            for (const M_ORDER_LINE &s : *detaylar)
                l << s.toJson();
            satirlar = l;
        }
        // Called here for the slip it returns, whose number and customer card go into the message.
        const MalTeslimFisi fis
            = co_await UygulamaIciYazici::aktif().mtmYazdir(ekBilgiler, detaylar.value_or(QList<M_ORDER_LINE>()), true);
        eskiyiKapat(yaziciKanali());
        KavWebSocket().wsConnectYazici();
        // Target 2 selects the printer link whatever islem is; islem travels only inside the
        // message. If the new link is still opening, yaz holds the text until it is open.
        wsSend(2, teslimFisiMesaji(islem, satirlar, fis.FisNo, fis.CariKart));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Teslim fişi yazdırılamadı:" << e.what();
    }
}

// The target 2 only selects the printer link, which wsSend opens when needed; the service reads
// 104 from the message.
void BllYazici::dolumYazdir(const QVariant &data)
{
    wsSend(2, SiraliNesne().ekle("ISLEM", QVariant(104)).ekle("DATA", data).metin());
}

QCoro::Task<void> BllYazici::reportDesignerAc()
{
    // Unlike the print methods, this does not try to connect: without a link the user is told and
    // nothing is sent. A link still connecting passes, and the command waits on it.
    if (bagliDegil(yaziciKanali())) {
        co_await KavDiyalog::aktif().showAlert(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Websocket bağlantısı kurulamadı!")), false);
        co_return;
    }
    wsSend(505, QVariantMap { { QStringLiteral("ISLEM"), 505 } });
}

// Makes a header for a document that has no number yet: FICHENO is "Temp-" and the first 7
// characters of a new GUID, DOCODE the same with 3 of another. The customer's details are copied
// in, but no CLIENTREF.
QVariantMap BllYazici::tanimsizFisOlustur(const M_CLCARD &cari)
{
    QVariantMap f;
    f.insert(QStringLiteral("FICHENO"), QString(QStringLiteral("Temp-") + Ortak::createGuid().left(7)));
    f.insert(QStringLiteral("DOCODE"), QString(QStringLiteral("Temp-") + Ortak::createGuid().left(3)));
    for (const char *ad : { "GENEXP1", "GENEXP2", "GENEXP3", "GENEXP4" })
        f.insert(QLatin1String(ad), QString());
    f.insert(QStringLiteral("CLCARD_DEFINITION"), cari.deger(QStringLiteral("DEFINITION_")));
    f.insert(QStringLiteral("CLCARD_DEFINITION2"), cari.deger(QStringLiteral("DEFINITION2")));
    for (const char *ad :
        { "ADDR1", "ADDR2", "TELNRS1", "TELNRS2", "TOWN", "CITY", "FAXNR", "TAXOFFICE", "TAXNR", "TCKNO", "EMAILADDR" })
        f.insert(QLatin1String(ad), cari.deger(QLatin1String(ad)));
    return f;
}
