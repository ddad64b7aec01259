#pragma once
// The plug-in's module object: creates the decoder object when the library is loaded and
// deletes it when the library is unloaded (which also closes the last report mapping it kept).
// Declare one per plug-in: static PluginApp<MyDecoder> theApp;

#include <memory>

template <typename Decoder>
class PluginApp
{
public:
    PluginApp() : m_decoder(new Decoder) {}
    ~PluginApp() = default;
    PluginApp(const PluginApp &) = delete;
    PluginApp &operator=(const PluginApp &) = delete;
    Decoder *decoder() const { return m_decoder.get(); }

private:
    std::unique_ptr<Decoder> m_decoder;
};
