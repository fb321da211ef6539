#pragma once

#include "BllMiktarBirimDetay.h"
#include "BllResim.h"
#include "BllStokFiyat.h"
#include "KavHttp.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The product detail without its widgets: the price rows the user may see with their unit
// lines, the pictures on the service, the stock totals and the texts of each line.
class StokDetayBack : public QObject
{
    Q_OBJECT
public:
    explicit StokDetayBack(QVariantMap urun, QObject *parent = nullptr);

    void setBaglam(QWidget *baglam) { m_baglam = baglam; }
    // The camera page: the paths of the pictures taken. The page installs the real one.
    std::function<QCoro::Task<QStringList>(QWidget *baglam)> kameraAc;

    QCoro::Task<void> initState();
    QCoro::Task<void> stokFiyatlariGetir(qint64 stokId);
    QCoro::Task<void> stokResimGetir();
    QCoro::Task<void> resimEkleGuncelle();
    QCoro::Task<void> kameradanEkle();
    QCoro::Task<void> resimSil(QString ad);
    QCoro::Task<void> varsayilanResimYap(QString ad);

    // Sales and purchase prices, read from the stored rights at each call.
    struct FiyatHaklari
    {
        bool satis = false;
        bool alis = false;
    };
    static FiyatHaklari fiyatHaklari();
    static bool fiyatGorunur(const QVariantMap &fiyat, FiyatHaklari h);
    static bool varsayilanResimMi(const QString &ad);
    static bool resimDosyasiMi(const QString &yol);

    const QVariantMap &urun() const { return m_urun; }
    qint64 ref() const;
    QVariantList birimler() const;
    const std::optional<QVariantMap> &anaBirim() const { return m_anaBirim; }
    const QList<QVariantMap> &fiyatlar() const { return m_fiyatlar; }
    const QList<QVariantMap> &birimSatirlari() const { return m_birimSatirlari; }
    const QStringList &resimAdlari() const { return m_resimAdlari; }

    // Texts of the information tab.
    QString kodBasligi() const;
    QString kodEtiketleri() const;
    QString ozelKodMetni() const;
    // {outgoing, remaining} of the item, in its main unit.
    std::pair<double, double> stokToplami() const;
    QString donusumMetni(const QVariantMap &birim) const;
    static QStringList barkodlar(const QVariantMap &birim);
    QString fiyatBasligi(const QVariantMap &fiyat) const;
    static QString fiyatEki(const QVariantMap &fiyat);
    static QString fiyatTarihleri(const QVariantMap &fiyat, const QString &degisim);
    static QString fiyatKodlari(const QVariantMap &fiyat);

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_urun;
    QPointer<QWidget> m_baglam;
    BllStokFiyat m_stokFiyat;
    BllMiktarBirimDetay m_birimDetay;
    BllResim m_resim;
    KavHttp m_http;
    std::optional<QVariantMap> m_anaBirim;
    QList<QVariantMap> m_fiyatlar;
    QList<QVariantMap> m_birimSatirlari;
    QStringList m_resimAdlari;
};
