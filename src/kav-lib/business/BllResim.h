#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <qcoro/qcorotask.h>

class QObject;

// What a screen draws for one picture: the address on the service (empty when none can
// be built), decoded at `genislik`, with `yedekResim` in its place when it cannot load.
struct ResimOgesi
{
    QUrl adres;
    int genislik = 0;
    QString yedekResim;
};

// Pictures of items (kind 1), customers (2) and item categories (3) on the service.
class BllResim : public BaseRepository
{
public:
    BllResim()
        : BaseRepository(QStringLiteral("M_IMAGE"))
    {
    }

    static inline const QString yedekResimYolu = QStringLiteral("assets/img/stok-yok.png");

    ResimOgesi resimGetirWidget(
        const QVariant &kaynakRef, int tur, int cacheGenislik, const QString &resimAdi = QString()) const;
    // The owner's picture file names; empty unless the service answers 1.
    QCoro::Task<QStringList> stokCariResimleriGetir(qint64 kaynakRef, int tur);
    // Throws KavHata when the file cannot be read; nothing is sent then.
    QCoro::Task<void> resimEkleGuncelle(QString dosyaYolu, qint64 kaynakRef, int tur);
    QCoro::Task<void> resimSil(QString resimAdi, int tur, qint64 kaynakRef);
    // Asks the service to bring its picture store up to date.
    QCoro::Task<void> resimSync(QObject *context = nullptr, bool showLoading = false);
    // Drops the decoded pictures so that the next ones come from the service again.
    void deleteCacheDir();

private:
    KavHttp m_http;
};
