#include "platform/sdl/text_textures.h"

#include <algorithm>
#include <vector>

namespace eng {

TextTextures::TextTextures(Painter& painter, AssetErrors& errors,
                           std::vector<std::string> fontFolders)
    : painter_(painter), errors_(errors), folders_(std::move(fontFolders)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_)
    errors_.Once("TTF_Init", std::string("cannot start text drawing: ") + TTF_GetError());
}

TextTextures::~TextTextures() {
  cache_.clear();
  for (Font& f : open_) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextTextures::Open(Weight& weight, int pixels) {
  if (!weight.tried) {
    weight.tried = true;
    std::string tried;
    for (const auto& folder : folders_) {
      std::string file = folder + "/" + weight.file;
      // SDL's file layer, so that a font shipped inside an Android package is found too. The
      // file is read once: every size opens it from memory, and glyphs are read from there.
      size_t size = 0;
      if (void* data = SDL_LoadFile(file.c_str(), &size)) {
        weight.bytes.assign(static_cast<const char*>(data), size);
        SDL_free(data);
        weight.path = file;
        break;
      }
      tried += (tried.empty() ? "" : ", ") + file;
    }
    if (weight.path.empty())
      errors_.Once(weight.file,
                   std::string("cannot open font '") + weight.file + "' (tried " + tried + ")");
  }
  if (weight.path.empty() || weight.broken) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(weight.bytes.data(), static_cast<int>(weight.bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
  if (!font && weight.broken++ == 0)
    errors_.Once(weight.path, "cannot open font '" + weight.path + "': " + TTF_GetError());
  return font;
}

TextTextures::Font* TextTextures::FontFor(bool bold, int pixels) {
  if (!ttfReady_) return nullptr;
  // One weight stands in for the other rather than a text going missing.
  Weight* first = bold ? &bold_ : &regular_;
  Weight* second = bold ? &regular_ : &bold_;
  for (Weight* weight : {first, second}) {
    for (Font& f : open_)
      if (f.bold == weight->bold && f.pixels == pixels) {
        f.used = ++uses_;
        return &f;
      }
    TTF_Font* font = Open(*weight, pixels);
    if (!font) continue;
    ++opened_;
    if (open_.size() >= kOpenFonts) {
      auto oldest = std::min_element(open_.begin(), open_.end(), [](const Font& a, const Font& b) {
        return a.used < b.used;
      });
      TTF_CloseFont(oldest->font);
      open_.erase(oldest);
    }
    open_.push_back({weight->bold, pixels, font, -1, ++uses_});
    return &open_.back();
  }
  return nullptr;
}

TextTextures::Found TextTextures::Get(const std::string& text, int pixels, bool bold, int wrapWidth,
                                      int align) {
  if (text.empty() || pixels <= 0) return {};
  pixels = std::min(pixels, kMaxPixels);
  wrapWidth = std::max(0, wrapWidth);
  align = std::clamp(align, 0, 2);
  Key key{text, pixels, bold, wrapWidth, align};
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = frame_;
    return it->second.found;
  }
  Entry entry;
  entry.used = frame_;
  if (Font* font = FontFor(bold, pixels)) {
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    if (font->align != align) {
      TTF_SetFontWrappedAlign(font->font, kAlign[align]);
      font->align = align;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font->font, text.c_str(), white,
                                                          static_cast<Uint32>(wrapWidth));
    if (surface) {
      entry.found.picture = painter_.Upload(surface, true);
      entry.found.w = surface->w;
      entry.found.h = surface->h;
      if (entry.found.picture) entry.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
      SDL_FreeSurface(surface);
      ++renders_;
    }
    if (!entry.found.picture)
      errors_.Once("text:" + text, "cannot draw text '" + text + "': " + SDL_GetError());
  }
  // Remembered even when it failed, so a broken text is not retried every frame.
  bytes_ += entry.bytes;
  cache_.emplace(std::move(key), entry);
  return entry.found;
}

void TextTextures::EndFrame() {
  ++frame_;
  bool sweep = frame_ % kKeepFrames == 0;
  if (!sweep && bytes_ <= kBudgetBytes) return;
  std::vector<std::map<Key, Entry>::iterator> old;
  // Not drawn in the frame just shown (Get marks a text with the frame before EndFrame's).
  for (auto it = cache_.begin(); it != cache_.end(); ++it)
    if (it->second.used + 1 < frame_) old.push_back(it);
  // Least recently drawn first: those past their time go whatever the budget, the others
  // while it is exceeded.
  std::sort(old.begin(), old.end(),
            [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
  for (auto it : old) {
    bool pastTime = sweep && frame_ - it->second.used > kKeepFrames;
    if (!pastTime && bytes_ <= kBudgetBytes) break;
    bytes_ -= it->second.bytes;
    cache_.erase(it);
  }
}

}  // namespace eng
