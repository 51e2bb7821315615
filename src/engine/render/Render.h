#pragma once
// The render module in one include.
//
//   Components (scene files name them by type):
//     Camera              lens (field of view or physical sensor + focal length, lens shift), depth,
//                         culling mask, clear flags, target texture; WorldToScreenPoint,
//                         ScreenToWorldPoint, ScreenPointToRay; Camera::main()
//     MeshFilter          the mesh: a primitive description ("shape") or a named Mesh asset
//     MeshRenderer        draws it with materials; SkinnedMeshRenderer is drawn the same way
//     SpriteRenderer      a picture in the world
//     LineRenderer        a polyline; TrailRenderer: a strip behind a moving object
//     ParticleSystem      bursts and rates of billboards, simulated every frame
//     Light               the directional sun; RenderEnvironment: sky, ambient light and fog
//     Skybox              a camera's own sky
//   Assets: Material (assets/materials/*.json), Mesh (assets/meshes/*.json), Texture
//   (assets/sprites/*.png); shaders by name from the table in Shader.h.
//   Drawing: Renderer (the render phase, headless switch, screenshots); the window and the SDL
//   input live in engine/platform/Window.h.
//
// A first scene in code:
//     GameObject* cam = scene.CreateGameObject("Camera");
//     cam->AddComponent<Camera>();
//     GameObject* box = scene.CreateGameObject("Box");
//     box->transform()->SetPosition({0, 0, 5});
//     box->AddComponent<MeshFilter>()->SetShape({.type = "box"});
//     box->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Color", Color::Red()));
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
