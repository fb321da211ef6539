#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The products linked to one category on the service, without widgets.
class UrunKategoriPageState : public QObject
{
    Q_OBJECT
public:
    explicit UrunKategoriPageState(const QVariantMap &kategori, QObject *parent = nullptr);

    // What the product picker opens with: several picks, none already linked.
    QVariantMap seciciArgumanlari() const;
    // The link record, URUN_ID then KATEGORI_ID.
    static QByteArray baglantiJson(qint64 urunId, qint64 kategoriId);

    QCoro::Task<void> kategoriUrunleriMetod();
    QCoro::Task<void> kategoriUrunSec();
    QCoro::Task<void> kategoriUrunSil(qint64 baglantiId);

    qint64 kategoriId() const { return m_kategoriId; }
    QString kategoriAdi() const { return m_kategoriAdi; }
    QList<QVariantMap> baglantilar;
    QPointer<QWidget> baglam;

Q_SIGNALS:
    void degisti();

private:
    qint64 m_kategoriId;
    QString m_kategoriAdi;
    KavHttp m_http;
    KwDialogs m_dialogs;
};

class UrunKategoriPage : public QWidget
{
    Q_OBJECT
public:
    explicit UrunKategoriPage(const QVariantMap &kategori, QWidget *parent = nullptr);

    UrunKategoriPageState *durum() const { return m_durum; }

private:
    void ciz();

    UrunKategoriPageState *m_durum;
    QVBoxLayout *m_liste;
};
