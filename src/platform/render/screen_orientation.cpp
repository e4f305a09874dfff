/*
 * Works out how the screen is turned: a forced value wins, then on Android the display orientation
 * from SDL, and otherwise the shape of the screen. It also reads the user's rotation lock and
 * passes the permitted rotations to SDL as a hint. Nothing is cached here, so each query reflects
 * the state at the time of the call.
 */
#include "platform/render/screen_orientation.h"

#include <SDL2/SDL.h>

#include "platform/core/world.h"
#include "platform/render/render_system.h"

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace spire {

DeviceOrientation screenOrientation(const World& world) {
  if (auto* s = world.system<ScreenOrientationSystem>(); s && s->forced) return *s->forced;
#ifdef __ANDROID__
  // An orientation that SDL reports as unknown leaves the switch and is settled by the size test
  // below.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeRight;
    default: break;
  }
#endif
  Vec2 size = RenderSystem::defaultScreenSize();
  if (auto* rs = world.system<RenderSystem>()) size = rs->screenSize();
  // A square counts as landscape: 1080 x 1080 gives LandscapeLeft, 1080 x 1920 gives Portrait.
  return size.y > size.x ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

bool autoRotationAllowed() {
#ifdef __ANDROID__
  // Settings.System.ACCELEROMETER_ROTATION: 1 when the user lets the screen rotate.
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return true;
  bool allowed = true;
  jclass activityClass = env->GetObjectClass(activity);
  jmethodID getResolver = env->GetMethodID(activityClass, "getContentResolver", "()Landroid/content/ContentResolver;");
  jobject resolver = getResolver ? env->CallObjectMethod(activity, getResolver) : nullptr;
  jclass system = env->FindClass("android/provider/Settings$System");
  jmethodID getInt = system ? env->GetStaticMethodID(system, "getInt", "(Landroid/content/ContentResolver;Ljava/lang/String;I)I") : nullptr;
  if (resolver && getInt) {
    jstring key = env->NewStringUTF("accelerometer_rotation");
    // The final 1 is what getInt returns when the setting does not exist, so a missing setting
    // counts as allowed.
    allowed = env->CallStaticIntMethod(system, getInt, resolver, key, 1) != 0;
    env->DeleteLocalRef(key);
  }
  // An exception left pending would disturb later JNI calls and be thrown once control returns to
  // Java.
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (system) env->DeleteLocalRef(system);
  if (resolver) env->DeleteLocalRef(resolver);
  env->DeleteLocalRef(activityClass);
  // SDL hands out the activity as a local reference that the caller has to release.
  env->DeleteLocalRef(activity);
  return allowed;
#else
  return true;
#endif
}

void setAllowedOrientations(bool othersAllowed) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS,
              othersAllowed ? "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight" : "Portrait");
}

}  // namespace spire
