#pragma once

#include "DagitimListePage.h"

#include <functional>
#include <optional>

// The neighbourhoods of the service's address list, all or only the given keys.
class AdresListesiPageState : public DagitimListeState
{
    Q_OBJECT
public:
    explicit AdresListesiPageState(QList<qint64> mahalleler, QObject *parent = nullptr);
    QCoro::Task<void> adresListesiGetir(QWidget *context = nullptr) { return yukle(context); }
    // The keys as the request sends them: "[12,15]", "[]" for none.
    static QString mahalleIdleri(const QList<qint64> &mahalleler);

protected:
    QString yol() const override { return QStringLiteral("/Tanimlamalar/AdresListesi"); }
    KavHttp::Form form() const override;

private:
    QList<qint64> m_mahalleler;
};

class AdresListesiPage : public DagitimListePage
{
    Q_OBJECT
public:
    AdresListesiPage(EnmSayfaTip mod, QList<qint64> mahalleler = {}, std::function<void()> ekleAksiyonu = {},
        QWidget *parent = nullptr);
    AdresListesiPageState *state() const { return static_cast<AdresListesiPageState *>(m_liste); }

    static KwCells sutunlar();
    void ekle() override;

private:
    std::function<void()> m_ekleAksiyonu;
};

// The neighbourhoods of one route, and the add of another.
class RotaDetayListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit RotaDetayListesiPageState(QVariantMap rota, QObject *parent = nullptr);

    bool yukleniyor() const { return m_yukleniyor; }
    const QList<qint64> &mahalleler() const { return m_mahalleler; }

    QCoro::Task<void> rotaDetaylariGetir(QWidget *context);
    // Picks a neighbourhood from the whole address list and adds it to the route.
    QCoro::Task<void> rotaDetayEkle(QWidget *context);

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_rota;
    bool m_yukleniyor = false;
    QList<qint64> m_mahalleler;
    DagitimBack m_back;
};

class RotaDetayListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit RotaDetayListesiPage(QVariantMap rota, QWidget *parent = nullptr);
    RotaDetayListesiPageState *state() const { return m_state; }
    AdresListesiPage *adresListesi() const { return m_adres; }

private:
    void ciz();

    RotaDetayListesiPageState *m_state;
    QWidget *m_icerik = nullptr;
    AdresListesiPage *m_adres = nullptr;
};
