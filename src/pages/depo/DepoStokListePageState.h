#pragma once

#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The stock of one warehouse from the service, filtered by name on the client, with the
// warehouse and category choices, the scan and the export. No widget code.
class DepoStokListePageState : public QObject
{
    Q_OBJECT
public:
    explicit DepoStokListePageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    qint64 depoNo = 0;
    // ID -1 "Tümü" at opening.
    QVariantMap kategori;
    QString aramaMetni;
    QList<QVariantMap> satirlar;
    // The newest stock call failed: what its bar says.
    std::optional<KwYuklemeHatasi> yuklemeHatasi;

    // DEPO_TRANSFERI 1 or an administrator.
    bool transferGorunur() const;

    QCoro::Task<void> stokAra();
    QCoro::Task<void> kategoriSec(QVariantMap secilen);
    QCoro::Task<void> depoSec();
    QCoro::Task<void> barkodOkut();
    // The file written, "" when none.
    QCoro::Task<QString> exceleAktar();
    QCoro::Task<void> depoTransferi();

    // The rows whose NAME holds the text, both lowered the Turkish way; all for an empty
    // text. Runs on any thread.
    static QList<QVariantMap> adaGoreSuz(const QVariantList &satirlar, const QString &metin);
    static QString kucukHarf(const QString &metin);

Q_SIGNALS:
    void degisti();

private:
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};
