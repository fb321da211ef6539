#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QTableWidget;
class QLabel;

// The integration codes matched to the company's cylinder items, as the service keeps them.
class VemuEslestirilenKayitlarPageState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QPointer<QWidget> baglam;
    QString aramaMetni;
    QList<QVariantMap> satirlar;
    // The newest load failed: the rows are the last good ones.
    bool yuklemeHatasi = false;

    QCoro::Task<void> eslestirilenKayitlarMetod();
    // The editor in a modal; the list is loaded again however it closes.
    QCoro::Task<void> ekleGuncelleSayfasi(QVariantMap satir);

Q_SIGNALS:
    void degisti();

private:
    KavHttp m_http;
    KwDialogs m_dialogs;
};

class VemuEslestirilenKayitlarPage : public QWidget
{
    Q_OBJECT
public:
    explicit VemuEslestirilenKayitlarPage(QWidget *parent = nullptr);
    VemuEslestirilenKayitlarPageState *state() const { return m_state; }

private:
    void yenile();
    VemuEslestirilenKayitlarPageState *m_state;
    QTableWidget *m_tablo;
    QWidget *m_hataYeri;
};

// One matching record: its integration code and its item.
class VemuYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit VemuYonetimPageState(QVariantMap kayit, QObject *parent = nullptr);
    QPointer<QWidget> baglam;
    const QVariantMap satir;
    QVariantMap kayit;
    std::optional<QVariantMap> secilenUrun;

    QCoro::Task<void> bilgileriDoldur();
    QCoro::Task<void> urunSecmeSayfasi();
    // true when stored.
    QCoro::Task<bool> vemuYonetimMetod();

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    KavHttp m_http;
    KwDialogs m_dialogs;
};

class VemuYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit VemuYonetimPage(QVariantMap kayit, QWidget *parent = nullptr);
    VemuYonetimPageState *state() const { return m_state; }

private:
    void yenile();
    VemuYonetimPageState *m_state;
    class QLineEdit *m_kod;
    QLabel *m_urun;
};
