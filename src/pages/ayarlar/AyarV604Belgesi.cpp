#include "AyarV604Belgesi.h"

#include "KavJson.h"

#include <QStringList>

namespace {

using L = QLatin1String;

QString metin(const char *s)
{
    return QString::fromUtf8(s);
}

QVariantMap topic(const QString &genislik, const QString &yukseklik, const QString &icerik)
{
    return { { L("width"), genislik }, { L("height"), yukseklik }, { L("content"), icerik },
        { L("webContent"), icerik } };
}

QVariantList sayilar(std::initializer_list<qint64> l)
{
    QVariantList s;
    for (qint64 n : l)
        s << n;
    return s;
}

QVariantMap bosMetinler(std::initializer_list<const char *> anahtarlar)
{
    QVariantMap m;
    for (const char *a : anahtarlar)
        m.insert(QString::fromUtf8(a), QString());
    return m;
}

QVariantList liste(std::initializer_list<std::pair<qint64, const char *>> l)
{
    QVariantList s;
    for (const auto &[deger, ad] : l)
        s << QVariantMap { { L("ID"), deger }, { L("NAME"), QString::fromUtf8(ad) } };
    return s;
}

bool ayniSayi(const QVariant &a, const QVariant &b)
{
    bool ok1 = false, ok2 = false;
    const qint64 x = a.toLongLong(&ok1);
    const qint64 y = b.toLongLong(&ok2);
    return ok1 && ok2 && x == y;
}

bool icinde(const QVariantList &l, const QVariant &v)
{
    for (const QVariant &o : l)
        if (ayniSayi(o, v))
            return true;
    return false;
}

QVariant sayiHali(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QVariant(n) : v;
}

} // namespace

const QString &AyarV604Belgesi::varsayilanTopicMetni()
{
    static const QString m = metin("Portal ana sayfa metni");
    return m;
}

QVariantMap AyarV604Belgesi::varsayilan()
{
    const QString t = varsayilanTopicMetni();
    const QString w = QStringLiteral("1500"), h = QStringLiteral("500");
    const QVariantMap anasayfa { { L("sliderListesi"), QVariantList() }, { L("videoListesi"), QVariantList() },
        { L("topic1"), topic(w, h, t) }, { L("topic2"), topic(w, h, t) }, { L("topic3"), topic(w, h, t) },
        { L("topic4"), topic(w, h, t) } };

    const QVariantMap malzeme { { L("stokGostermeLimit"), 20 }, { L("urunFiyatGostermeSecenegi"), 0 },
        { L("dovizliFiyatGosterimSekli"), 0 }, { L("urunGosterimSekli"), 2 }, { L("urunSiralamaSekli"), 0 },
        { L("gosterilecekSutunlar"), sayilar({ 0, 1, 2, 10, 8, 9 }) }, { L("siralamaTuru"), -1 },
        { L("anaBirimGelsin"), false }, { L("eMagazadaErisilebilirBirimler"), false } };

    QVariantMap genel = bosMetinler({ "wpNumarasi", "iletisimNo", "caymaHakki", "onBilgilendirmeKosullari",
        "mesafeliSatisSozlesmesi", "sanalPosUrl", "kullanimSozlesmesiUrl", "oneSignalAppID", "firmaAdi",
        "siteArkaPlanGorsel", "demoKullaniciAdi", "demoSifre", "gizlilik_taahhudu", "footer_alt_gorsel", "yandex_mail",
        "yandex_sifre", "telsam_kullanici_adi", "telsam_kullanici_sifre" });
    genel.insert(L("siparisTuru"), 1);
    genel.insert(L("riskLimit"), 1);
    genel.insert(L("vadeKriteri"), 1);
    genel.insert(L("demoMode"), false);
    genel.insert(L("kayan_yazi_duyuru_goster"), 1);
    genel.insert(L("sol_menuyu_goster"), 1);
    genel.insert(L("sevkedilemez_siparis_onaylansin"), 1);
    genel.insert(L("sayfaTasarimi"), 1);
    genel.insert(L("sayfaTasarimiSutunGizleme"), 0);
    genel.insert(L("listelemeAdedi"), 100);
    genel.insert(L("gosterilecekBelgeAlanlari"), sayilar({ 1, 2, 3 }));
    genel.insert(L("zorunluBelgeAlanlari"), QVariantList());

    const QVariantMap footer
        = bosMetinler({ "adres", "ePosta", "facebook", "instagram", "youtube", "twitter", "linkedin" });

    const QVariantMap kullanici { { L("kullaniciAdiAlani"), QStringLiteral("CODE") },
        // The portal reads the customer card's SPECODE column as the password field.
        { L("sifreAlani"), QStringLiteral("SPECODE") }, { L("uyelik"), 1 }, { L("mobil_girise_izin_ver"), 0 },
        { L("plasiyer_girise_izin_ver"), 0 } };

    const QVariantMap yazdirma { { L("siparisFisTasarimi"), -1 }, { L("teklifFisiTasarimi"), -1 },
        { L("tahsilatFisTasarimi"), -1 } };

    QVariantMap netTahsilat = bosMetinler({ "apiKullaniciAdi", "apiSifre", "returnUrl", "ustBayiServisAdresi" });
    netTahsilat.insert(L("bayiID"), -1);
    netTahsilat.insert(L("altBayi"), 0);
    QVariantMap sipay = bosMetinler({ "merchantKey", "returnUrl", "appSecret", "appId" });
    // Placeholder host: the address of the company's own provider account is typed in.
    sipay.insert(L("odemeUrl"), QStringLiteral("https://pos.example.com/ccpayment/api/paySmart3D"));
    QVariantMap akbank = bosMetinler({ "returnUrl", "clientCode", "clientSifre", "clientUserName", "storeKey" });
    akbank.insert(L("odemeUrl"), QStringLiteral("https://pos.example.com/fim/est3Dgate"));
    akbank.insert(L("odemeYontemi"), QStringLiteral("3d"));
    const QVariantMap sanalPos { { L("aktifOdemeSistemi"), 1 },
        { L("topic1"), topic(QStringLiteral("max"), QStringLiteral("100"), QString()) },
        { L("netTahsilat"), netTahsilat }, { L("sipay"), sipay }, { L("akbank"), akbank } };

    const QVariantMap siparisIslemleri { { L("kullanilacakOdemePlanlari"), QVariantList() },
        { L("kullanilacakTeslimSekilleri"), QVariantList() } };

    return { { L("anasayfa"), anasayfa }, { L("malzeme"), malzeme }, { L("genel"), genel }, { L("footer"), footer },
        { L("kullanici"), kullanici }, { L("yazdirma"), yazdirma }, { L("sanalPos"), sanalPos },
        { L("siparisIslemleri"), siparisIslemleri } };
}

namespace {

// The stored document as it stands, with the defaults only where a key is missing: the
// whole document is saved back, so a key or a kind this client does not know is kept.
void eksikleriDoldur(QVariantMap &belge, const QVariantMap &varsayilanlar)
{
    for (auto v = varsayilanlar.constBegin(); v != varsayilanlar.constEnd(); ++v) {
        auto b = belge.find(v.key());
        if (b == belge.end()) {
            belge.insert(v.key(), v.value());
        } else if (b.value().typeId() == QMetaType::QVariantMap && v.value().typeId() == QMetaType::QVariantMap) {
            QVariantMap alt = b.value().toMap();
            eksikleriDoldur(alt, v.value().toMap());
            b.value() = alt;
        }
    }
}

} // namespace

QVariantMap AyarV604Belgesi::yukle(const QVariantMap &kayitli)
{
    QVariantMap belge = kayitli;
    eksikleriDoldur(belge, varsayilan());
    return belge;
}

QVariant AyarV604Belgesi::deger(const QVariantMap &belge, const QString &yol)
{
    const QStringList parcalar = yol.split(QLatin1Char('.'));
    QVariant v = belge;
    for (const QString &p : parcalar) {
        if (v.typeId() != QMetaType::QVariantMap)
            return {};
        v = v.toMap().value(p);
    }
    return v;
}

void AyarV604Belgesi::yaz(QVariantMap &belge, const QString &yol, const QVariant &deger)
{
    const qsizetype nokta = yol.indexOf(QLatin1Char('.'));
    if (nokta < 0) {
        belge.insert(yol, deger);
        return;
    }
    const QString bas = yol.left(nokta);
    QVariantMap alt = belge.value(bas).toMap();
    yaz(alt, yol.mid(nokta + 1), deger);
    belge.insert(bas, alt);
}

QString AyarV604Belgesi::gosterilen(const QVariantMap &belge, const QString &yol)
{
    const QVariant v = deger(belge, yol);
    if (v.isValid() && !v.isNull())
        return v.toString();
    static const QVariantMap yedekler { { L("malzeme.stokGostermeLimit"), QStringLiteral("20") },
        { L("genel.listelemeAdedi"), QStringLiteral("100") },
        { L("sanalPos.netTahsilat.bayiID"), QStringLiteral("-1") },
        { L("malzeme.urunFiyatGostermeSecenegi"), QStringLiteral("0") },
        { L("malzeme.urunGosterimSekli"), QStringLiteral("0") },
        { L("malzeme.urunSiralamaSekli"), QStringLiteral("0") },
        { L("malzeme.dovizliFiyatGosterimSekli"), QStringLiteral("0") },
        { L("sanalPos.topic1.width"), QStringLiteral("max") }, { L("sanalPos.topic1.height"), QStringLiteral("100") } };
    return yedekler.value(yol).toString();
}

void AyarV604Belgesi::metinYaz(QVariantMap &belge, const QString &yol, const QString &metin)
{
    yaz(belge, yol, metin);
}

bool AyarV604Belgesi::sayiYaz(QVariantMap &belge, const QString &yol, const QString &metin)
{
    bool ok = false;
    const qint64 n = metin.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    yaz(belge, yol, n);
    return true;
}

void AyarV604Belgesi::secimYaz(QVariantMap &belge, const QString &yol, const QVariant &deger)
{
    bool ok = false;
    const qint64 n = deger.toLongLong(&ok);
    if (ok)
        yaz(belge, yol, n);
}

void AyarV604Belgesi::tekSecimYaz(QVariantMap &belge, const QString &yol, const QVariantList &secenekler, int secilen)
{
    for (const QVariant &s : secenekler)
        if (ayniSayi(s.toMap().value(L("ID")), secilen)) {
            yaz(belge, yol, qint64(secilen));
            return;
        }
}

void AyarV604Belgesi::anahtarYaz(QVariantMap &belge, const QString &yol, bool acik)
{
    yaz(belge, yol, acik);
}

QVariantList AyarV604Belgesi::cokluSecim(const QVariantList &kayitli, const QVariantList &isaretli)
{
    QVariantList sonuc;
    for (const QVariant &k : kayitli)
        if (icinde(isaretli, k) && !icinde(sonuc, k))
            sonuc << sayiHali(k);
    for (const QVariant &i : isaretli)
        if (!icinde(sonuc, i))
            sonuc << sayiHali(i);
    return sonuc;
}

void AyarV604Belgesi::cokluSecimYaz(QVariantMap &belge, const QString &yol, const QVariantList &isaretli)
{
    yaz(belge, yol, cokluSecim(deger(belge, yol).toList(), isaretli));
}

QVariantList AyarV604Belgesi::sabitIsaretleri(const QVariantList &kayitliSatirlar)
{
    QVariantList refler;
    for (const QVariant &s : kayitliSatirlar)
        refler << sayiHali(s.toMap().value(L("LOGICALREF")));
    return refler;
}

QVariantList AyarV604Belgesi::sabitSatirlari(const QVariantList &sabitler, const QVariantList &isaretli)
{
    QVariantList sonuc;
    for (const QVariant &s : sabitler)
        if (icinde(isaretli, s.toMap().value(L("LOGICALREF"))))
            sonuc << s;
    return sonuc;
}

QVariantList AyarV604Belgesi::secenekler(Liste l)
{
    switch (l) {
    case Liste::EvetHayir:
        return liste({ { 1, "Evet" }, { 0, "Hayır" } });
    case Liste::FiyatGosterme:
        return liste({ { 0, "Herkes görebilir" }, { 1, "Sadece bayiler" }, { 99, "Fiyat gösterme" } });
    case Liste::DovizGosterim:
        return liste({ { 0, "Ürün varsayılanı" }, { 1, "Yerel para birimi" } });
    case Liste::UrunGosterim:
        return liste({ { 1, "Liste" }, { 2, "Kart" } });
    case Liste::UrunSiralama:
        return liste({ { 0, "A-Z Sırala" }, { 1, "Z-A Sırala" }, { 2, "Kod Artan" }, { 3, "Kod Azalan" },
            { 4, "Fiyat Artan" }, { 5, "Fiyat Azalan" }, { 6, "Miktar Artan" }, { 7, "Miktar Azalan" } });
    case Liste::SiparisTamamlama:
        return liste(
            { { 0, "Hiçbiri" }, { 1, "Sipariş" }, { 2, "Teklif (Sevkedilemez sipariş)" }, { 3, "Teklif-sipariş" } });
    case Liste::OdemeSistemi:
        return liste({ { 1, "Nettahsilat" }, { 2, "Sipay" }, { 3, "Akbank" } });
    case Liste::SayfaTasarimi:
        return liste({ { 1, "Standart" }, { 2, "Tam ekran" } });
    case Liste::BelgeAlanlari:
        return liste({ { 1, "Sevk Adresi" }, { 2, "Ödeme Planı" }, { 3, "Teslim Şekli" } });
    case Liste::ListeSutunlari:
        return liste({ { 0, "Görsel" }, { 1, "Ürün Adı" }, { 2, "Özel Kod" }, { 3, "Özel Kod 2" }, { 4, "Özel Kod 3" },
            { 5, "Özel Kod 4" }, { 6, "Özel Kod 5" }, { 7, "Yetki Kodu" }, { 8, "Birim Fiyat" }, { 9, "Birim" },
            { 10, "Grup Kodu" }, { 11, "Ürün Kodu" } });
    }
    return {};
}

QVariantList AyarV604Belgesi::tasarimSecenekleri(const QVariantList &tasarimlar)
{
    QVariantList l { QVariantMap { { L("ID"), -1 }, { L("NAME"), QStringLiteral("Seçiniz") } } };
    for (const QVariant &t : tasarimlar) {
        const QVariantMap m = t.toMap();
        l << QVariantMap { { L("ID"), m.value(L("ID")) }, { L("NAME"), m.value(L("NAME")) } };
    }
    return l;
}
