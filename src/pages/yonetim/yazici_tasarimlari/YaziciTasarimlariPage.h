#pragma once

#include "YaziciTasarimlariBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The print designs on the service, without widgets.
class YaziciTasarimlariPageState : public QObject
{
    Q_OBJECT
public:
    explicit YaziciTasarimlariPageState(QObject *parent = nullptr);

    QCoro::Task<void> yaziciTasarimlariMetod();
    // "btnSil" asks and deletes; "btnDuzenle" opens the editor, for a new design without a row.
    QCoro::Task<void> yaziciTasarimlariClick(std::optional<QVariantMap> row, QString buttonID);

    // The text of "kagit_genislik", " :" and the paper width.
    static QString altBaslik(const QVariantMap &row);
    // The installation's spreadsheet of the printable fields; empty when it names none.
    static QUrl yardimAdresi();
    static bool yardimAc();

    QPointer<QWidget> baglam;
    QList<QVariantMap> satirlar;
    bool yuklemeHatasi = false;

Q_SIGNALS:
    void degisti();

private:
    std::shared_ptr<KavHttp> m_http;
    YaziciTasarimlariBack m_back;
};

class YaziciTasarimlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit YaziciTasarimlariPage(QWidget *parent = nullptr);

    YaziciTasarimlariPageState *durum() const { return m_durum; }

private:
    // One slidable row per design.
    void yaziciTasarimlariGetir();

    YaziciTasarimlariPageState *m_durum;
    QVBoxLayout *m_liste;
};
