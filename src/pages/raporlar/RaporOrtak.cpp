/*
 * Groups report rows with sums, and sends one customer an SMS made from the company's template.
 * The SMS runs in a fixed order: the user confirms, the template is looked up and filled for the
 * customer, the phone number is checked, the row's placeholders are replaced and the text goes to
 * the gateway. A failing step warns the user and ends the run with a result that names the
 * outcome; a refusal ends it without a further message.
 */
#include "RaporOrtak.h"

#include "BllBildirim.h"
#include "DinamikSablon.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QDebug>
#include <QHash>
#include <QWidget>

#include <cmath>

namespace {

QString grupAnahtari(const QVariant &v)
{
    // A missing field and a null value share one group.
    if (!v.isValid() || v.isNull())
        return L("null");
    // Lets 5.0 and an integer 5 fall into the same group, while 5.5 keeps its own text.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole numbers as integers (5.0 reads "5"), within the exact range of a double.
        if (std::abs(d) < 9e15 && d == std::trunc(d))
            return QString::number(qint64(d));
    }
    return v.toString();
}

} // namespace

double RaporOrtak::tutar(const QVariant &v)
{
    return KavDeger::sayi(v, 0);
}

QList<QVariantMap> RaporOrtak::grupla(
    const QList<QVariantMap> &satirlar, const QString &anahtar, const QStringList &toplanacaklar)
{
    QList<QVariantMap> gruplar;
    // The sums run in plain numbers and go into the rows once, at the end.
    QList<QList<double>> toplamlar;
    // Maps a group's text to its index, which is valid in both gruplar and toplamlar because the
    // two grow together.
    QHash<QString, qsizetype> sira;
    const qsizetype n = toplanacaklar.size();
    for (const QVariantMap &s : satirlar) {
        const QString k = grupAnahtari(s.value(anahtar));
        auto it = sira.constFind(k);
        if (it == sira.constEnd()) {
            // The size is read before the append, so it is the index the new group is about to
            // get.
            it = sira.insert(k, gruplar.size());
            gruplar << s;
            toplamlar << QList<double>(n, 0.0);
        }
        // The row that opens a group is added here as well, since its sums start at 0. Rows of 10
        // and 5 give 10, then 15, and 15 replaces the first row's 10 below.
        QList<double> &g = toplamlar[*it];
        for (qsizetype i = 0; i < n; ++i)
            g[i] += tutar(s.value(toplanacaklar.at(i)));
    }
    // The field is written as a double even where the first row lacked it. Without fields to sum,
    // the first rows come back unchanged.
    for (qsizetype j = 0; j < gruplar.size(); ++j)
        for (qsizetype i = 0; i < n; ++i)
            gruplar[j].insert(toplanacaklar.at(i), toplamlar.at(j).at(i));
    return gruplar;
}

QString RaporOrtak::kisaCariAdi(const QString &ad)
{
    // A name of exactly 60 characters stays whole; one of 61 becomes 63 with the dots.
    return ad.size() > 60 ? ad.left(60) + L("...") : ad;
}

QString RaporOrtak::yerlestir(const QString &metin, const QList<QPair<QString, QString>> &degerler)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype i = 0;
    while (i < metin.size()) {
        bool bulundu = false;
        if (metin.at(i) == QLatin1Char('#')) {
            // The first match wins, so where one name begins another, the longer has to stand
            // earlier in the list.
            for (const auto &[ad, deger] : degerler) {
                // An empty name would match everywhere without moving i forward, and the loop
                // would never end.
                if (!ad.isEmpty() && QStringView(metin).mid(i).startsWith(ad)) {
                    sonuc += deger;
                    i += ad.size();
                    bulundu = true;
                    break;
                }
            }
        }
        // A "#" that opens no known name is copied like any other character.
        if (!bulundu)
            sonuc += metin.at(i++);
    }
    return sonuc;
}

// Both parameters come by value because the coroutine can outlast the caller's own objects. If the
// page closes, baglam turns null and the later dialogs are given that null.
QCoro::Task<RaporOrtak::SmsSonucu> RaporOrtak::smsGonder(QPointer<QWidget> baglam, SmsIstegi istek)
{
    KwDialogs dialogs;
    const bool evet = co_await dialogs.showAlert(baglam.data(), Static::getLangData(L("Bilgi")),
        Static::getLangData(L("İlgili kayıt sms olarak gönderilecektir. Onaylıyor musunuz?")), true);
    if (!evet)
        co_return SmsSonucu::Vazgecildi;
    const QString cariAdi = kisaCariAdi(istek.cariAdi);
    const QVariant sablon
        = Static::ayarlarJsonSistem().value(L("FIRMA_BILGILERI")).toMap().value(istek.sablonAnahtari);
    if (KavDeger::bos(sablon)) {
        // The user said yes: an empty template must not look like a message on its way.
        co_await dialogs.showAlert(baglam.data(), Static::getLangData(L("Uyarı")),
            Static::getLangData(L("sms_sablonu_yok")), false);
        co_return SmsSonucu::SablonYok;
    }

    QVariantMap dolu;
    // Carries the failure out of the handler, because co_await is not allowed inside a catch
    // block.
    bool okundu = true;
    try {
        DinamikSablon doldurucu;
        dolu = co_await doldurucu.sablonHazirla(sablon.toString(), -1, istek.cariId);
    } catch (const std::exception &e) {
        // A local table that cannot be read leaves the page standing and sends nothing.
        qWarning() << "Sms şablonu doldurulamadı:" << e.what();
        okundu = false;
    }
    if (!okundu) {
        co_await dialogs.showAlert(baglam.data(), Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Sms gönderilemedi.")), false);
        co_return SmsSonucu::Gonderilemedi;
    }
    QString telefon = dolu.value(L("telefon")).toString();
    // The number comes from the filled template, not from istek. With the blanks removed, a number
    // made only of spaces counts as missing.
    telefon.remove(QLatin1Char(' '));
    if (telefon.isEmpty()) {
        co_await dialogs.showAlert(baglam.data(), Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Carinin telefon numarası bulunamadı.")), false);
        co_return SmsSonucu::TelefonYok;
    }
    QList<QPair<QString, QString>> degerler = istek.degerler;
    // Placed first so that it wins over an entry of the same name in istek.degerler.
    degerler.prepend({ L("#CariAdi#"), cariAdi });
    const QString mesaj = yerlestir(dolu.value(L("mesaj")).toString(), degerler);

    // Kept in this frame: the page may close while the gateway answers.
    BllBildirim bildirim;
    const bool gitti = co_await bildirim.smsGonder(mesaj, telefon);
    if (!gitti) {
        co_await dialogs.showAlert(baglam.data(), Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Sms gönderilemedi.")), false);
        co_return SmsSonucu::Gonderilemedi;
    }
    // Not waited for: the snack bar closes by itself.
    KwDialogs::snackBar(
        Static::getLangData(L("Bilgi")), Static::getLangData(L("Cariye bilgilendirme sms'i iletildi.")), 2000);
    co_return SmsSonucu::Gonderildi;
}
